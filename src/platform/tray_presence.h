#pragma once
// Keeps the notification-area icon there for as long as the program wants it. Adding it can fail
// (at logon the shell may not be ready yet): a failed add is tried again on a timer and whenever
// the taskbar is (re)created, until the icon is there. Portable; TTrayIcon (tray_icon_win32.h)
// is the notification area it drives.
class TTrayPresence {
public:
  class TArea {
  public:
    virtual ~TArea() = default;
    virtual bool Add() = 0; // the icon with its tip and callback; true when it is there
    virtual void Delete() = 0;
    virtual void SetRetryTimer(bool on) = 0;
  };

  explicit TTrayPresence(TArea& area) : FArea(area) {}

  void Show();           // wanted from now on: added now, or retried until it is
  void Hide();           // not wanted: taken away, no more tries
  void TaskbarCreated(); // the shell (re)started with none of its former icons
  void RetryTimer();     // a tick of the retry timer
  bool Added() const { return FAdded; }
  bool Wanted() const { return FWanted; }

private:
  void TryAdd();
  void Retry(bool on);

  TArea& FArea;
  bool FWanted = false;
  bool FAdded = false;
  bool FRetrying = false;
};
