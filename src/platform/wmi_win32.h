#pragma once
#include "platform/wmi.h"

// The WMI port over the native COM API (IWbemLocator and friends). COM must already be initialised
// on the calling thread; this adapter initialises none and sets no process-wide security.
class TWmiWin32 : public TWmi {
public:
  std::unique_ptr<TWmiServices> ConnectServer(const std::string& server, const std::string& nameSpace,
                                              const std::string& user, const std::string& password) override;
  std::string DecimalSeparator() override;
};
