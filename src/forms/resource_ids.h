#pragma once
// Resource ids shared by the .rc file and the code.
#define IDI_ORVANEL 1
