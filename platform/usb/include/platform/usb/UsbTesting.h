// Test hooks of the USB layer.
#pragma once

namespace platform::usb {

// Between tests: unplugs every device of the virtual bus, empties the
// registry (every handle and notification of the IOKit-shaped API becomes
// invalid) and ends any recording. Call it while no transfer runs and after
// every device and interface handle has been released.
void resetForTests();

}  // namespace platform::usb
