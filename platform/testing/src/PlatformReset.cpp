#include "platform/BundlePaths.h"
#include "platform/CoreTesting.h"
#include "platform/PlatformTesting.h"
#include "platform/ResetHook.h"
#include "platform/RunLoopTasks.h"
#include "platform/appearance/AppearanceTesting.h"
#include "platform/appleevents/AppleEventsTesting.h"
#include "platform/carbonevents/CarbonEventsTesting.h"
#include "platform/dialogs/DialogsTesting.h"
#include "platform/display/Display.h"
#include "platform/files/FilesReset.h"
#include "platform/menus/MenuGeometry.h"
#include "platform/mp/MPTesting.h"
#include "platform/resources/ResourceFiles.h"
#include "platform/script/ScriptTesting.h"
#include "platform/textedit/Scrap.h"
#include "platform/usb/UsbTesting.h"

namespace platform {

// The hooks of the code above first, while the bundles holding them are
// still loaded; then real time, so that no wait of what ends meanwhile stands
// on a frozen clock; then from the top of the areas down: the toolbox (the display's reset
// takes the windows, the event queue and QuickDraw with it), and devices and
// their handles before the tasks that might still use them end.
void resetForTests() {
  runResetHooks();
  core::resetForTests();
  carbonevents::resetForTests();
  dialogs::resetForTests();
  display::resetForTests();
  textedit::resetForTests();
  menus::resetForTests();
  appleevents::resetForTests();
  script::resetForTests();
  appearance::resetForTests();
  usb::resetForTests();
  cf::resetRunLoops();
  cf::resetBundles();
  mp::resetForTests();
  resources::resetForTests();
  files::resetForTests();
}

}  // namespace platform
