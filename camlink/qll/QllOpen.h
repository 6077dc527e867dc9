// The steps of an open that qllOpenCameraComm and its newer-SDK variant share.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"
#include "dialogs/PortSelection.h"

namespace camlink {

// The selection an open makes current: kind, bps word, location address and
// model name (length-prefixed).
struct OpenedSelection {
  SInt16 kind = 0;
  SInt16 bps = 0;
  SInt16 locatAddr = 0;
  UInt8 cameraModelName[36] = {};
};

// Opens the camera the descriptor names (types 1, 3 to 6; kQLNoDevice for
// any other type or a serial address outside 1 to 3), telling `opened` what
// becomes current. Statuses unconverted; a USB camera's open answers its
// whole status (OpenRemoteAPIStatus), not the 16 bits OpenRemoteAPI_X keeps.
qlError OpenPortDescriptor(qlPortDescrip* port, UInt32 notifyContextH, OpenedSelection* opened);
// After a good open: the current selection, the preferences and the copy of
// the opened descriptor.
void KeepOpenedSelection(const OpenedSelection& opened, const qlPortDescrip& port);
// Reads the remote-interface version (*versionRead tells whether that
// worked) and, when the camera has it, the function information into the
// camera-information buffer, which is marked invalid otherwise; takes a
// camera out of playback mode. The first failure.
qlError ReadFunctionInfoAtOpen(SInt16 kind, UInt32* version, bool* versionRead);
// Reads the battery state and lets it decide the always-connect rule; the
// read's status.
qlError ReadBatteryAtOpen(SInt16 kind);

// What the reflex drivers call with their events: forwarded to the host's
// registered procedure on the calling thread.
UInt32 ChangeCBObject(UInt32 id, void* eventData, UInt32 dataSize);

}  // namespace camlink
