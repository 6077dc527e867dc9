// Which protocol drives the open USB camera. The device watcher sets it when
// it accepts a camera; the remote-API layer routes each operation by it.
#pragma once

#include <atomic>

#include "MacTypes.h"

namespace camlink {

constexpr SInt32 kCameraTypeCompact = 1;  // the compact-camera command protocol
constexpr SInt32 kCameraTypePTP = 2;

// kCameraTypeCompact at load; written on the USB device task, read on the
// host's thread and the device task.
extern std::atomic<SInt32> gCameraType;

// kCameraTypePTP when the catalogue puts productID on its PTP list, else
// kCameraTypeCompact.
int GetCameraType_X(SInt16 productID);

}  // namespace camlink
