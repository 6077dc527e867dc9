/*
 * Tells the driver-list procedure 1 while the device task's USB interface exists, and 2 once it is
 * gone.
 */
#include "lib/DriverNotificationCheck.h"

#include "tools/LibraryRuntime.h"
#include "usb/USBRuntime.h"

namespace camlink {

SInt16 CheckDriverNotification() { return CallDriverNotification(GetThisInterface() != nullptr ? 1 : 2, 0); }

}  // namespace camlink
