// The system alert sound. It makes no noise here; platform::sound counts it
// (see platform/CoreTesting.h).
#pragma once

#include "MacTypes.h"

// `duration` (in ticks) is ignored. Safe from any thread.
void SysBeep(short duration);
