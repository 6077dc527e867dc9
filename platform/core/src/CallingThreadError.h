// The Memory Manager keeps MemError per thread; the thread-state end sets the
// calling thread's back to noErr.
#pragma once

namespace platform::memory {

void clearCallingThreadError();

}  // namespace platform::memory
