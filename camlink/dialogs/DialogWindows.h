// The port-selection dialogs the library shows itself. Each runs modally on
// the host's thread and answers whether the user confirmed it. (The compact
// camera's information window is in caminfo/CameraInfoWindow.h.)
#pragma once

#include "MacTypes.h"

namespace camlink {

// The classic port selection, preset from *port and *speed. OK: true, with
// the chosen port kind in *port and, by kind, the camera's USB product ID and
// location address in *speed and *locatAddr. Cancel: false, *speed and
// *locatAddr 0.
Boolean PortSelectDialog(SInt16* port, SInt16* speed, SInt16* locatAddr);

// The newer SDK's port selection: *selecter 1 offers USB cameras only, 2
// FireWire cameras only, 0x7FFFFFFF every kind; a non-zero *speed names the
// model to offer. OK: true, with the chosen kind in *selecter and the speed
// word and location address as for PortSelectDialog. Cancel: false, *speed
// and *locatAddr 0.
Boolean NBKIT_PortSelectDialog(SInt32* selecter, SInt16* speed, SInt16* locatAddr);

}  // namespace camlink
