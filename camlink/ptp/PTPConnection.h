// The PTP camera's connection: the one context and the one USB record, and
// the entry points through which the USB device watcher opens and closes a
// PTP camera and arms its interrupt read.
#pragma once

#include "MacTypes.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPUSBTransport.h"
#include "usb/PTPLink.h"

namespace camlink {

// The PTP context every PTP function works on; its usbPtr is &gUSBInfo once
// the session is initialised. PTP_OpenCamera and PTP_CloseCamera run on the
// device task, everything else on the thread that calls the library; the
// remote-API layer orders the two (wake-up only after the open was reported).
extern PTPDataBlock gPTPBlock;
extern USBInfoBlock_X gUSBInfo;

// Opens the USB connection of the camera `info` names: 0 when open (the
// bulk-in packet size then in gPTPBlock.maxPacketSize), -1 for NULL,
// kIOReturnNoDevice or kIOReturnNotResponding when the camera left the bus
// while it opened, -2 when no usable interface was found.
SInt32 PTP_OpenCamera(PTPInfo* info);
// Closes whatever PTP_OpenCamera opened.
void PTP_CloseCamera();
USBInfoBlock_X* PTP_GetUSBInfo();

// Installs PTP_OpenCamera, PTP_CloseCamera and ReadInterruptPTP_X in the
// device watcher's seam (usb/PTPLink.h).
void InstallPTPUSBLink();

}  // namespace camlink
