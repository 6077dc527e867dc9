// For tests of the program in a process of its own: the emulated compact
// camera stops at a known point of a download until the test lets it go on,
// so that the test looks at the program there, or kills it, however busy the
// machine. Asked for with kDownloadHoldVariable (TestHooks.h) naming a Unix
// socket the test listens on.
#pragma once

#include <string>

#include "sim/compact/VirtualCompactCamera.h"

namespace testhooks {

// Once the host has its local file and the data of a file (one on the card,
// or a captured image) flows, `camera` holds the host's next read: it
// connects to the socket at `socketPath` and waits until the test closes the
// connection (or a signal comes). A socket it cannot reach holds nothing.
void holdDownloadAt(sim::compact::VirtualCompactCamera& camera, const std::string& socketPath);

}  // namespace testhooks
