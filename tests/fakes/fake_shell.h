#pragma once
// The shell port for tests: remembers what it was asked to open.
#include <string>
#include <vector>

#include "platform/shell.h"

class TFakeShell : public TShell {
public:
  std::vector<std::string> OpenedUrls;
  std::vector<std::string> ShownFiles;
  void OpenUrl(const std::string& url) override { OpenedUrls.push_back(url); }
  void ShowFileInExplorer(const std::string& fullPath) override { ShownFiles.push_back(fullPath); }
};
