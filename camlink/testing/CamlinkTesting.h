// camlink's one reset for tests.
#pragma once

namespace camlink {

// Forgets every piece of camlink's process-wide state: closes a remote-API
// session, ends the device task (closing its camera) and a running command, frees the event buffers, their
// queues and the command semaphores, the transport's buffers, the device list
// and the camera-information buffer; removes the camera-information window's
// clock timer; puts the device-task record, the
// transport's notification registration, time-outs and flags, the camera
// type, the PTP request, the remote-API flags, the file and release-control
// transfer records, the model count and the PTP product list back to
// their start; empties the seams that the areas above the USB runtime fill
// (the command handlers, the PTP link, the PTP entry points, the
// model-description reader); and
// resets the runtime services (resource bracket, chosen
// camera, driver-list notification). Run it before platform::resetForTests,
// which cannot end a task that still runs its run loop.
void resetForTests();

}  // namespace camlink
