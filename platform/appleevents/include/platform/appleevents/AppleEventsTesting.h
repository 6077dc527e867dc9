// Test hooks of the Apple Event Manager.
#pragma once

namespace platform::appleevents {

// Removes every installed handler.
void resetForTests();

}  // namespace platform::appleevents
