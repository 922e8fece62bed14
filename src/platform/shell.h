#pragma once
#include <string>

// Shell port: hand a web address to the default browser, or show a file selected in Explorer.
// Neither waits for the program it starts nor reports failure.
class TShell {
public:
  virtual ~TShell() = default;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void ShowFileInExplorer(const std::string& fullPath) = 0;
};
