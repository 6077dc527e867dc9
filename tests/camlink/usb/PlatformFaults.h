// Fault injection for platform calls that cannot be made to fail from the
// outside. The test executable defines these platform functions itself; each
// forwards to the platform's own definition unless a test armed a failure.
#pragma once

#include "IOKit/IOCFPlugIn.h"
#include "IOKit/IOKitLib.h"
#include "Multiprocessing.h"

namespace camlink::usbtest {

// createDevicePlugIn: IOCreatePlugInInterfaceForService for the USB device
// user-client type only.
enum class FaultyCall { none, createQueue, createSemaphore, createTask, addMatchingNotification, createDevicePlugIn };

// The call of `call` after `skip` more calls of it fails with `status`; none
// disarms. Calls from every thread count, so arm only while the test controls
// which code runs.
void failNextCall(FaultyCall call, OSStatus status, int skip = 0);

// The queue and semaphore IDs made since the last reset, to check that a
// failed set-up deleted them again.
struct MadeObjects {
  MPQueueID lastQueue = nullptr;
  MPSemaphoreID lastSemaphore = nullptr;
};
MadeObjects madeObjects();
void resetPlatformFaults();

}  // namespace camlink::usbtest
