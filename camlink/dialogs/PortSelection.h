// The library's current port selection: which kind of port and camera the
// host works with, its speed word (a serial speed code, a USB product ID or
// the low half of a reflex camera's model ID), the USB location address and
// the model name; the preference record it is restored from and saved to;
// and the builder that turns a selection into a port descriptor. The support
// buffers of SupportBuffers.h are allocated and freed with it. Host thread
// only.
#pragma once

#include <cstddef>

#include "MacTypes.h"
#include "QLErrors.h"
#include "QlPortDescrip.h"
#include "dialogs/PortInfo.h"
#include "dialogs/Preferences.h"

namespace camlink {

// Kinds of the current selection (`CurPort.port`): 1 to 3 a serial port,
// kPortKindCompactUSB, kPortKindFireWire (fwcamdrv), kPortKindReflexUSB, and:
constexpr SInt16 kPortKindFireWireR240 = 7;  // fwcamdrvp

struct CurPort {
  SInt16 port;
  SInt16 bps;
  UInt8 cameraModelName[kCameraModelNameBytes];  // Pascal string
  SInt32 reserve[8];
};
static_assert(sizeof(CurPort) == 72);

// Allocates the transfer buffer, the preference record (read from the
// preferences file), the name buffer and the selection, in that order, and
// restores the selection from the preferences. 0, or -108 at the first
// allocation that fails (what was allocated stays until ClearTools). A
// second call first clears what the first one made.
SInt16 InitialTools();
// Saves the preferences and frees whatever InitialTools allocated; harmless
// when nothing exists.
void ClearTools();

// Without a selection record: *portNo = 1 and -108. cameraModelName, when
// given, receives the 36 bytes of the name.
SInt16 GetCurSelectPort(SInt16* portNo, SInt16* portSpeed, StringPtr cameraModelName);
void SetCurSelectPort(SInt16 portNo, SInt16 portSpeed, ConstStringPtr cameraModelName);
void GetCurSelectLocatAddr(SInt16* locatAddr);
void SetCurSelectLocatAddr(SInt16 locatAddr);
SInt16 GetCurSelectPort_X(SInt16* portNo, SInt16* portSpeed, SInt16* locatAddr, StringPtr cameraModelName);
void SetCurSelectPort_X(SInt16 portNo, SInt16 portSpeed, SInt16 locatAddr, ConstStringPtr cameraModelName);
// Writes the selection into the preference record (saved by ClearTools).
void SetPrefSelectPort(SInt16 portNo, SInt16 portSpeed, ConstStringPtr cameraModelName);

// Builds the descriptor of a selection (selPort and speed -1: the current
// ones; cameraModelName NULL: the current one; newlocatAddr in/out, may be
// NULL). 0; 0x02000003 without a port list; 0x02000080 when no camera of the
// selection is found (for FireWire and USB-reflex kinds `type` is then set
// for the kind and the union zeroed); 0x02000060 for a NULL port.
qlError GetPortInfomation(SInt16 selPort, SInt16 speed, SInt16* newlocatAddr, StringPtr cameraModelName,
                          qlPortDescrip* port);
// The newer SDK's variant: with selPort -1 the location address stays as the
// caller gave it; only the compact USB and FireWire kinds get a descriptor,
// any other kind only its name.
qlError NBKIT_GetPortInfomation(SInt16 selPort, SInt16 speed, SInt16* newlocatAddr, StringPtr cameraModelName,
                                qlPortDescrip* port);

// Serial speed codes: GetPortBps gives the rate of a code (code 4 is 115200
// only with bit 0x80 in portBps), GetBpsCode the code of a rate.
UInt32 GetPortBps(SInt16 speed, UInt8 portBps);
SInt16 GetBpsCode(UInt32 rate);
Boolean IsDslUSB(const qlPortDescrip* portDesc);

// Tests: frees the selection, the preference record and the buffers without
// saving the preferences.
void resetPortSelectionForTests();

}  // namespace camlink
