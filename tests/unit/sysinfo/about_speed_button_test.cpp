#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sysinfo/about_speed_button.h"

namespace {

// The mouse's events over a speed button, one letter each: D down over it, M/m a move over it/off
// it, U/u let go over it/off it, L the capture lost. After each event: whether it shows pressed,
// and at the end how many clicks there were.
TEST(SpeedButtonPress, ClicksOnlyWhenLetGoOverTheButtonItWasPressedOn) {
  struct TCase {
    const char* Events;
    const char* Pressed; // '1' pressed after the event, '0' not
    int Clicks;
  };
  const TCase cases[] = {
      {"DU", "10", 1},     // a click
      {"DmU", "100", 1},   // a move reported off, but let go over it
      {"Dmu", "100", 0},   // let go elsewhere
      {"DmMU", "1010", 1}, // out and back in
      {"DLU", "100", 0},   // the capture went elsewhere first
      {"U", "0", 0},       // let go with no press (pressed elsewhere)
      {"MmU", "000", 0},   // moves without a press
      {"DUU", "100", 1},   // one press, one click
      {"DUDU", "1010", 2}, // two clicks
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Events);
    TSpeedButtonPress press;
    int clicks = 0;
    std::string pressed;
    for (const char* e = c.Events; *e; ++e) {
      switch (*e) {
      case 'D':
        press.Down();
        break;
      case 'M':
      case 'm':
        press.Move(*e == 'M');
        break;
      case 'U':
      case 'u':
        clicks += press.Up(*e == 'U');
        break;
      case 'L':
        press.Lost();
        break;
      }
      pressed += press.Pressed() ? '1' : '0';
    }
    EXPECT_EQ(pressed, c.Pressed);
    EXPECT_EQ(clicks, c.Clicks);
    EXPECT_FALSE(press.Tracking()); // every case ends with a let-go
  }
}

} // namespace
