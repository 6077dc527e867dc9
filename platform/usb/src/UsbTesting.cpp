/*
 * Empties the USB layer between tests: unplugs virtual devices, stops recording, then clears the
 * registry and object table.
 */
#include "platform/usb/UsbTesting.h"

#include "UsbmonRecorder.h"
#include "iokit/ObjectTable.h"
#include "iokit/Registry.h"
#include "platform/usb/VirtualDevice.h"

namespace platform::usb {

void resetForTests() {
  VirtualBus::instance().unplugAll();
  UsbmonRecorder::instance().stop();
  Registry::instance().reset();
  ObjectTable::instance().clear();
}

}  // namespace platform::usb
