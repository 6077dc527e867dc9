// Test hooks of the framework.
#pragma once

namespace platform::powerplant {

// Forgets the registered classes, the target and default commander, the
// periodicals and the window table, without touching the objects (a test
// deletes what it made; the toolbox's own reset disposes of its windows).
void resetForTests();

}  // namespace platform::powerplant
