// The driver-list check of the library's runtime services: tells the
// registered driver-list procedure (tools/LibraryRuntime.h) whether the USB
// camera of the running device task is still there. It asks the USB runtime,
// so it lives above it, with the library interface that runs it.
#pragma once

#include "MacTypes.h"

namespace camlink {

// CallDriverNotification(1, 0) while the device task's USB interface exists,
// else CallDriverNotification(2, 0).
SInt16 CheckDriverNotification();

}  // namespace camlink
