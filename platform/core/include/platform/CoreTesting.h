// Test hooks of the platform core: forced allocation failures, the beep
// counter and one reset that undoes every core setting between tests.
#pragma once

#include <cstdint>

namespace platform::memory {

// The next `count` allocations (NewPtr*, NewHandle*, TempNewHandle, and every
// SetHandleSize that needs a larger block) fail with memFullErr; 0 cancels.
void failNextAllocations(int count);
// Forced failures not yet used.
int pendingAllocationFailures();
// No forced failures, and noErr as the calling thread's MemError().
void resetForTests();

}  // namespace platform::memory

namespace platform::sound {

// SysBeep calls since the last reset, from every thread.
std::uint64_t beepCount();
void resetBeepCount();

}  // namespace platform::sound

namespace platform::core {

// Real time and the machine's wall clock, no beeps counted, no forced
// allocation failures, noErr as the calling thread's MemError(), and the
// program's file read from /proc/self/exe.
void resetForTests();

}  // namespace platform::core
