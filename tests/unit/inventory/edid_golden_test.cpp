// Every EDID of the corpus decodes to what edid-decode reads in it, held to our rules
// (tests/data/edid-golden.json, made by tools/edid-golden/make_golden.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "inventory/edid.h"

namespace {

namespace fs = std::filesystem;
const fs::path kData = ORV_TEST_DATA;
const char* const kDirs[] = {"edid", "edid-crafted"};

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json Golden() {
  std::ifstream in(kData / "edid-golden.json");
  return nlohmann::json::parse(in);
}

TEST(EdidGolden, CoversEveryFileOfTheCorpus) {
  const nlohmann::json golden = Golden();
  std::set<std::string> files;
  for (const char* dir : kDirs)
    for (const auto& entry : fs::directory_iterator(kData / dir))
      if (entry.is_regular_file() && entry.path().extension() != ".md")
        files.insert(std::string(dir) + "/" + entry.path().filename().string());
  std::set<std::string> expected;
  for (const auto& [name, fields] : golden.items())
    expected.insert(name);
  EXPECT_EQ(files, expected);
  EXPECT_GT(files.size(), 150u);
}

TEST(EdidGolden, EveryFieldMatches) {
  const nlohmann::json golden = Golden();
  ASSERT_FALSE(golden.empty());
  for (const auto& [name, want] : golden.items()) {
    SCOPED_TRACE(name + "\n" + want["notes"].dump(1));
    TEDIDRecord r;
    r.LoadFromBytes(ReadFile(kData / name));
    EXPECT_EQ(r.Name, want["Name"].get<std::string>());
    EXPECT_EQ(r.ProductNumber, want["ProductNumber"].get<std::string>());
    EXPECT_EQ(r.Text, want["Text"].get<std::string>());
    EXPECT_EQ(r.Width, want["Width"].get<int>());
    EXPECT_EQ(r.Height, want["Height"].get<int>());
    EXPECT_EQ(r.SerialNumber, want["SerialNumber"].get<uint32_t>());
    EXPECT_EQ(r.Week, want["Week"].get<int>());
    EXPECT_EQ(r.Year, want["Year"].get<int>());
    EXPECT_EQ(r.ManufacturerCode, want["ManufacturerCode"].get<std::string>());
    EXPECT_EQ(r.ProductCode, want["ProductCode"].get<int>());
    EXPECT_DOUBLE_EQ(r.Gamma, want["Gamma"].get<double>());
    EXPECT_EQ(r.Version, want["Version"].get<std::string>());
    EXPECT_EQ(r.MaxHRes, want["MaxHRes"].get<int>());
    EXPECT_EQ(r.MaxVRes, want["MaxVRes"].get<int>());
    EXPECT_DOUBLE_EQ(r.Diagonal, want["Diagonal"].get<double>());
    EXPECT_EQ(r.MinVertFieldRate, want["MinVertFieldRate"].get<int>());
    EXPECT_EQ(r.MaxVertFieldRate, want["MaxVertFieldRate"].get<int>());
    EXPECT_EQ(r.MinHorzLineRate, want["MinHorzLineRate"].get<int>());
    EXPECT_EQ(r.MaxHorzLineRate, want["MaxHorzLineRate"].get<int>());
    EXPECT_EQ(r.MaxPixelClock, want["MaxPixelClock"].get<int>());
    EXPECT_EQ(r.VideoInterface, want["VideoInterface"].get<int>());
    EXPECT_EQ(r.IEEEID, want["IEEEID"].get<uint32_t>());
  }
}

} // namespace
