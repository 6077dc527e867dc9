// The handlers of the compact camera's command types, as the USB runtime's
// command task finds them: one table, installed in the command task before the
// first command is posted, with stand-ins for the handlers still to come.
#pragma once

#include "MacTypes.h"
#include "usb/CompactCommand.h"

namespace camlink {

// Installs the table of every command type's handler and the interrupt-record
// check in the command task (InstallCommandHandlers). Run while no command
// runs; running it again changes nothing.
void InstallCompactCommandHandlers();

// Stands in for the handlers of release control, captured-image and
// viewfinder transfers, customize data, the interrupt-record check and the
// file commands until they are built: answers kQLUSBNotSupported in errCode
// without touching the camera.
SInt32 QLUSBPendingHandler(MyCommandPtr cmd_Ptr);
// The interrupt-record check run by QLUSBKeepDeviceOn_Cmd on the calling
// thread, until it is built: kQLUSBNotSupported, without touching the camera.
SInt32 QLUSBPendingNotificationCk();

}  // namespace camlink
