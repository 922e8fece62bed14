#pragma once
// Whether the loaded settings ask for the main window to start maximised. The settings load while
// the window is still hidden, so whoever shows it first applies this:
//   ShowWindow(main.Handle(), MainWindowStartsMaximized() ? SW_SHOWMAXIMIZED : SW_SHOW);
bool MainWindowStartsMaximized();
