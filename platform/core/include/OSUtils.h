// The system tick counter (60 ticks a second) and waiting for ticks to pass,
// both on the platform clock.
#pragma once

#include "MacTypes.h"

// Ticks since the platform clock's origin, modulo 2^32.
UInt32 TickCount();
// Blocks until `numTicks` ticks have passed on the platform clock (manual time
// in tests releases it when advanced far enough); then stores TickCount() in
// *finalTicks when finalTicks is not nullptr.
void Delay(unsigned long numTicks, unsigned long* finalTicks);
