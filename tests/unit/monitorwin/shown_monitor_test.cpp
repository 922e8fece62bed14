#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_displays.h"
#include "monitorwin/draft_resampler.h"
#include "monitorwin/preview_fit.h"
#include "monitorwin/shown_monitor.h"

namespace {
const std::string kD1 = "\\\\.\\DISPLAY1", kD2 = "\\\\.\\DISPLAY2", kD3 = "\\\\.\\DISPLAY3",
                  kD5 = "\\\\.\\DISPLAY5";

TScreenMonitor Mon(uintptr_t handle, const std::string& name, TRect bounds = {0, 0, 1280, 1024}) {
  return TScreenMonitor{handle, bounds, bounds, false, name};
}
TScreenMonitor Unreadable(uintptr_t handle) {
  return TScreenMonitor{handle, {}, {}, false, ""};
}
} // namespace

TEST(ShownMonitor, ByDeviceNameElseAtItsIndexUnlessThatIsAnotherWindowsMonitor) {
  struct TCase {
    const char* What;
    std::vector<TScreenMonitor> Now;
    std::string Name;
    int32_t Index;
    uintptr_t Expected; // 0: absent
  };
  const std::vector<std::string> windows = {kD1, kD2};
  const TCase cases[] = {
      {"unchanged", {Mon(1, kD1), Mon(2, kD2)}, kD1, 0, 1},
      {"its monitor moved up the list", {Mon(2, kD2)}, kD2, 1, 2},
      {"gone; its index now holds another window's monitor", {Mon(2, kD2)}, kD1, 0, 0},
      {"gone; its index is past the list", {Mon(1, kD1)}, kD2, 1, 0},
      {"back with a new handle", {Mon(9, kD1), Mon(2, kD2)}, kD1, 0, 9},
      {"back at another index", {Mon(2, kD2), Mon(9, kD1)}, kD1, 0, 9},
      {"renamed: its index holds a name no window has", {Mon(5, kD5), Mon(2, kD2)}, kD1, 0, 5},
      {"its information unreadable now: the entry at its place", {Unreadable(8), Mon(2, kD2)}, kD1, 0, 8},
      {"negative index, name not listed", {Mon(1, kD1)}, kD3, -1, 0},
      {"empty list", {}, kD1, 0, 0},
  };
  for (const TCase& c : cases) {
    const std::optional<TScreenMonitor> shown = ResolveShownMonitor(c.Now, c.Name, c.Index, windows);
    EXPECT_EQ(shown ? shown->Handle : 0u, c.Expected) << c.What;
  }
}

TEST(ShownMonitor, AWindowBuiltForAnUnreadableMonitorGoesByItsIndexAlone) {
  // Built from [DISPLAY1, unreadable, DISPLAY2]: the middle window has an empty name and index 1.
  const std::vector<std::string> windows = {"", kD1, kD2};
  struct TCase {
    const char* What;
    std::vector<TScreenMonitor> Now;
    uintptr_t Expected;
  };
  const TCase cases[] = {
      {"still unreadable", {Mon(1, kD1), Unreadable(7), Mon(2, kD2)}, 7},
      {"readable now, under a name no window has", {Mon(1, kD1), Mon(3, kD3), Mon(2, kD2)}, 3},
      {"gone: its index holds another window's monitor", {Mon(1, kD1), Mon(2, kD2)}, 0},
  };
  for (const TCase& c : cases) {
    const std::optional<TScreenMonitor> shown = ResolveShownMonitor(c.Now, "", 1, windows);
    EXPECT_EQ(shown ? shown->Handle : 0u, c.Expected) << c.What;
  }
  // An empty name never matches by name, not even an entry whose information is unreadable.
  EXPECT_EQ(ResolveShownMonitor({Unreadable(7)}, "", 5, windows), std::nullopt);
}

TEST(ShownMonitor, CaptureRectIsTheShownMonitorsBoundsAsTheyAreNow) {
  TFakeDisplays displays;
  displays.ScreenMonitors = {Mon(1, kD1, {0, 0, 1280, 1024}), Mon(2, kD2, {-1024, -200, 0, 568}),
                             Unreadable(3), Mon(4, kD3, {100, 100, 100, 900})};
  EXPECT_EQ(CaptureRect(displays, 1), (TRect{0, 0, 1280, 1024}));
  EXPECT_EQ(CaptureRect(displays, 2), (TRect{-1024, -200, 0, 568})); // left of and above the primary
  EXPECT_EQ(CaptureRect(displays, 0), std::nullopt);                 // no monitor shown
  EXPECT_EQ(CaptureRect(displays, 3), std::nullopt);                 // information unreadable
  EXPECT_EQ(CaptureRect(displays, 4), std::nullopt);                 // no area
  EXPECT_EQ(CaptureRect(displays, 99), std::nullopt);                // the system no longer knows it

  // A changed resolution shows at the very next call, without any display-change handling.
  displays.SetScreenMonitors({Mon(1, kD1, {0, 0, 1024, 768})});
  EXPECT_EQ(CaptureRect(displays, 1), (TRect{0, 0, 1024, 768}));
  EXPECT_EQ(CaptureRect(displays, 2), std::nullopt);
}

TEST(PreviewFit, AResizedViewShowsItsLastFrameFittedAndCentred) {
  constexpr uint32_t kRed = 0xFFFF0000u;
  constexpr uint32_t kSilver = TDraftResampler::Background;
  std::vector<uint32_t> pixels(40 * 30, kRed);
  const TImageView frame{pixels.data(), 40, 30, 40};
  TDraftResampler scaler;
  TPreviewBuffer preview;
  ASSERT_TRUE(RefitPreview(preview, frame, 20, 15, std::ref(scaler)));

  struct TCase {
    int32_t Width, Height;
    TRect Picture;
  };
  const TCase cases[] = {
      {100, 30, {30, 0, 70, 30}}, // wider: silver bands left and right, equal
      {40, 90, {0, 30, 40, 60}},  // taller: bands above and below
      {8, 6, {0, 0, 8, 6}},       // smaller than the frame, same proportions
  };
  for (const TCase& c : cases) {
    ASSERT_TRUE(RefitPreview(preview, frame, c.Width, c.Height, std::ref(scaler))) << c.Width;
    ASSERT_EQ(preview.Width, c.Width);
    ASSERT_EQ(preview.Height, c.Height);
    EXPECT_EQ(preview.Picture, c.Picture) << c.Width;
    const TImageView v = preview.View();
    EXPECT_EQ(v.Row(c.Height / 2)[c.Width / 2], kRed) << c.Width;
    if (c.Picture.Left > 0) {
      EXPECT_EQ(v.Row(c.Height / 2)[0], kSilver);
      EXPECT_EQ(v.Row(c.Height / 2)[c.Width - 1], kSilver);
    }
    if (c.Picture.Top > 0) {
      EXPECT_EQ(v.Row(0)[c.Width / 2], kSilver);
      EXPECT_EQ(v.Row(c.Height - 1)[c.Width / 2], kSilver);
    }
  }

  // Nothing to do: the same size, no frame, or a view with no area.
  const std::vector<uint32_t> before = preview.Pixels;
  EXPECT_FALSE(RefitPreview(preview, frame, 8, 6, std::ref(scaler)));
  EXPECT_FALSE(RefitPreview(preview, TImageView{}, 50, 50, std::ref(scaler)));
  EXPECT_FALSE(RefitPreview(preview, frame, 0, 50, std::ref(scaler)));
  EXPECT_EQ(preview.Width, 8);
  EXPECT_EQ(preview.Pixels, before);
}
