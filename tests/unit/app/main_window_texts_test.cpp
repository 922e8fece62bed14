#include "app/main_window_texts.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// The English pack's texts for the items the main window uses.
const std::map<int32_t, std::string> kEnglish = {
    {1, "Monitors"}, {2, "Settings"}, {3, "Screenshot"}, {4, "Layout"}, {5, "Help"},
    {6, "Copy Screenshot to Clipboard"}, {15, "Home Page - Orvanel"}, {16, "Home Page - Selvarin"},
    {17, "About"}, {18, "How to use Monitor/TV as Info/Ads Board?"}, {27, "Exit"}, {28, "Hide"},
    {31, "Autorun on Windows Start"}, {32, "Always Start on Primary Monitor"}, {33, "Minimize To Tray"},
    {34, "Minimize on Close"}, {35, "Minimize on Start"}, {36, "Minimize on [Escape] Key"},
    {37, "Display Mouse Position"}, {38, "Mouse to the center of the main monitor, when pressed:"},
    {39, "Minimize/Show program, when pressed:"}, {40, "Apply"},
    {41, "Restrict Mouse Movement to the Main Monitor Only"}, {46, "Show/Hide"}, {47, "Brightness"}};

std::string English(int32_t item) {
  auto it = kEnglish.find(item);
  return it == kEnglish.end() ? std::string{} : it->second;
}

TEST(MainWindowTexts, WithAPackEveryComponentGetsItsItemInOrder) {
  auto texts = MainWindowTexts(true, English);
  const std::vector<TCaptionAssignment> expected = {
      {"tsMonitors", "Monitors"}, {"tsSettings", "Settings"}, {"mmScreenShot", "Screenshot"},
      {"mmArrangeMonitors", "Layout"}, {"mmHelp", "Help"},
      {"pmm_Label_ScreenShotToClipboard", "Copy Screenshot to Clipboard"},
      {"pmL_ScreenShotToClipboard", "Copy Screenshot to Clipboard"},
      {"mmmHomePageOrvanel", "Home Page - Orvanel"}, {"mmmHomePageSelvarin", "Home Page - Selvarin"},
      {"mmmAbout", "About"}, {"L_Selvarin_Ads", "How to use Monitor/TV as Info/Ads Board?", true},
      {"btnMinimize", "Hide"}, {"btnExit", "Exit"}, {"pmExit", "Exit"},
      {"chkAutorun", "Autorun on Windows Start"},
      {"chkAlwaysStartOnPrimaryMonitor", "Always Start on Primary Monitor"},
      {"chkMinimizedToTray", "Minimize To Tray"}, {"chkMinimizedOnClose", "Minimize on Close"},
      {"chkMinimizedOnStart", "Minimize on Start"}, {"chkMinimizedOnEsc", "Minimize on [Escape] Key"},
      {"chkShowMousePosition", "Display Mouse Position"},
      {"chkUseHotKeyMouseToCenterMainMonitor", "Mouse to the center of the main monitor, when pressed:"},
      {"chkUseHoyKeyApplication", "Minimize/Show program, when pressed:"},
      {"btnApply_HotKeyMouseToCenter", "Apply"}, {"btnApply_HotKeyApplication", "Apply"},
      {"chkMouseOnlyPrimary", "Restrict Mouse Movement to the Main Monitor Only"},
      {"pmShowHide", "Show/Hide"}, {"pmL_Brightness", "Brightness"}};
  EXPECT_EQ(texts, expected);
}

TEST(MainWindowTexts, WithoutAPackNothingChanges) {
  int asked = 0;
  auto texts = MainWindowTexts(false, [&](int32_t) {
    ++asked;
    return std::string("x");
  });
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(asked, 0);
}

TEST(MainWindowTexts, MissingItemsGiveEmptyCaptions) {
  auto texts = MainWindowTexts(true, [](int32_t item) { return item == 27 ? std::string("Quit") : std::string(); });
  ASSERT_EQ(texts.size(), 28u);
  for (const auto& t : texts) {
    bool exitText = t.Component == "btnExit" || t.Component == "pmExit";
    EXPECT_EQ(t.Text, exitText ? "Quit" : "") << t.Component;
  }
}

} // namespace
