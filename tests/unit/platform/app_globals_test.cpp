#include "platform/app_globals.h"

#include <gtest/gtest.h>

namespace {
TEST(ProgramDirOf, FolderWithTrailingDelimiter) {
  struct Case { const char* path; const char* dir; };
  for (const Case& c : {Case{"C:\\Program Files\\Orvanel\\Orvanel.exe", "C:\\Program Files\\Orvanel\\"},
                        Case{"C:\\Orvanel.exe", "C:\\"}, Case{"C:Orvanel.exe", "C:\\"},
                        Case{"\\\\server\\share\\o.exe", "\\\\server\\share\\"},
                        Case{"Z:/work/bin/Orvanel.exe", "Z:/work/bin/"}, Case{"Orvanel.exe", ""},
                        Case{"", ""}}) {
    EXPECT_EQ(ProgramDirOf(c.path), c.dir) << c.path;
  }
}
} // namespace
