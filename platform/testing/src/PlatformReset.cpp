#include "platform/BundlePaths.h"
#include "platform/CoreTesting.h"
#include "platform/PlatformTesting.h"
#include "platform/RunLoopTasks.h"
#include "platform/files/FilesReset.h"
#include "platform/mp/MPTesting.h"
#include "platform/resources/ResourceFiles.h"
#include "platform/usb/UsbTesting.h"

namespace platform {

// From the top of the areas down: devices and their handles go before the
// tasks that might still use them end, and the clock is reset last, so that
// nothing waits on manual time meanwhile.
void resetForTests() {
  usb::resetForTests();
  cf::resetRunLoops();
  cf::resetBundles();
  mp::resetForTests();
  resources::resetForTests();
  files::resetForTests();
  core::resetForTests();
}

}  // namespace platform
