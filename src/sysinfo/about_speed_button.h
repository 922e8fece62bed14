#pragma once
// The press of a flat speed button as the mouse drives it. Such a button never takes the focus,
// so it tracks the press itself: pressed while the left button, pressed over it, is held over it;
// let go over it, it clicks.
class TSpeedButtonPress {
public:
  void Down() { FTracking = FOver = true; }
  void Move(bool over) {
    if (FTracking)
      FOver = over;
  }
  // Answers whether this let-go is a click.
  bool Up(bool over) {
    const bool click = FTracking && over;
    Lost();
    return click;
  }
  // The mouse went elsewhere (capture lost, window disabled): no click follows.
  void Lost() { FTracking = FOver = false; }
  bool Tracking() const { return FTracking; }
  bool Pressed() const { return FTracking && FOver; }

private:
  bool FTracking = false, FOver = false;
};
