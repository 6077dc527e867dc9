#include "platform/BundlePaths.h"
#include "platform/CoreTesting.h"
#include "platform/PlatformTesting.h"
#include "platform/RunLoopTasks.h"
#include "platform/files/FilesReset.h"
#include "platform/mp/MPTesting.h"
#include "platform/resources/ResourceFiles.h"
#include "platform/usb/UsbTesting.h"

namespace platform {

// Real time first, so that no wait of what ends meanwhile stands on a frozen
// clock; then from the top of the areas down: devices and their handles go
// before the tasks that might still use them end.
void resetForTests() {
  core::resetForTests();
  usb::resetForTests();
  cf::resetRunLoops();
  cf::resetBundles();
  mp::resetForTests();
  resources::resetForTests();
  files::resetForTests();
}

}  // namespace platform
