// The handlers of the compact camera's command types, as the USB runtime's
// command task finds them: one table, installed in the command task before the
// first command is posted.
#pragma once

#include "MacTypes.h"
#include "usb/CompactCommand.h"

namespace camlink {

// Installs the table of every command type's handler and the interrupt-record
// check in the command task (InstallCommandHandlers). Run while no command
// runs; running it again changes nothing.
void InstallCompactCommandHandlers();

}  // namespace camlink
