// Inside the transport: the bookkeeping of the data-in stream in progress
// that the frame exchange and the wake-up share (see "The data-in stream in
// progress" in usb/CompactTransport.h).
#pragma once

#include "usb/CompactTransport.h"

namespace camlink {

// A stream of `bytes` begins: it gets a new identity.
void BeginDataIn(UInt32 bytes);
// `bytes` of the stream were read.
void TakeDataIn(UInt32 bytes);
// The stream is over: nothing more is owed or continued.
void EndDataIn();
// Before a new command frame: drops what an unfinished stream still owes
// (the bulk-in reset when the camera can cancel, else reading it out into
// `in`) and ends it.
void DropUnfinishedDataIn(QLUSBInterfaceHandle intf, UInt8* in);

}  // namespace camlink
