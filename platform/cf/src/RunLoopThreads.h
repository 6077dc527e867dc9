// Which run loop belongs to which thread.
#pragma once

#include "RunLoop.h"

namespace platform::cf {

// The calling thread's loop, made on first use and released when the thread's
// state ends (its task returns, or the thread ends).
RunLoop* currentRunLoop();
// The main thread's loop, made on first use from any thread.
RunLoop* mainRunLoop();

}  // namespace platform::cf
