#pragma once
#include "platform/registry.h"

// The registry port on the Win32 registry: current-user keys with full access, local-machine keys
// read-only (a local-machine key is never created, whatever canCreate says). Names and texts are
// UTF-8 here and UTF-16 in the registry.
TRegistry& Win32Registry();
