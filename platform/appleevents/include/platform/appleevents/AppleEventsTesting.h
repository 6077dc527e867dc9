// Test hooks of the Apple Event Manager.
#pragma once

#include "MacTypes.h"

namespace platform::appleevents {

// Removes every installed handler and resets the Event Manager (which holds
// the Apple events sent and not yet processed); the current process's
// signature is '????' again.
void resetForTests();

// The signature the process list gives the current process, so that a test
// can stand it in for a companion process of that signature.
void setProcessSignatureForTests(OSType signature);

}  // namespace platform::appleevents
