// Test hooks of the Apple Event Manager.
#pragma once

namespace platform::appleevents {

// Removes every installed handler and resets the Event Manager (which holds
// the Apple events sent and not yet processed).
void resetForTests();

}  // namespace platform::appleevents
