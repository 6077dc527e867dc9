// The data-in stream in progress: its identity, what the camera still owes of
// it, and how that is dropped when another command comes first.
#include "usb/CompactTransportStream.h"

#include <algorithm>

#include "tools/RemoteAPITools.h"

namespace camlink {

std::atomic<bool> gBulkInCanCancel{false};

namespace {

// The identity of the stream in progress (0: none), the last one given out,
// and the bytes the camera still owes of the last stream that began.
std::atomic<UInt32> gDataInStreamID{0};
std::atomic<UInt32> gLastDataInStreamID{0};
std::atomic<UInt32> gDataInRest{0};

// Reads and drops `rest` bytes of bulk in. Anything unexpected (a failed or
// empty read, more bytes than owed) leaves bulk in to the reset and drain of
// the next exchange.
void ReadOut(QLUSBInterfaceHandle intf, UInt8* in, UInt32 rest) {
  while (rest > 0) {
    UInt32 count = std::min(rest, kMaxBulkReadBytes);
    CalcReadCount(&count);
    if (BulkIn(intf, in, &count) != 0) return;  // BulkIn asks for the reset itself
    if (count == 0 || count > rest) {
      gBulkInNeedsReset.store(true);
      return;
    }
    rest -= count;
  }
}

}  // namespace

void BeginDataIn(UInt32 bytes) {
  UInt32 id = gLastDataInStreamID.fetch_add(1) + 1;
  if (id == 0) id = gLastDataInStreamID.fetch_add(1) + 1;  // 0 means none
  gDataInRest.store(bytes);
  gDataInStreamID.store(id);
}

void TakeDataIn(UInt32 bytes) {
  UInt32 rest = gDataInRest.load();
  gDataInRest.store(rest - std::min(rest, bytes));
}

void EndDataIn() {
  gDataInStreamID.store(0);
  gDataInRest.store(0);
}

void DropUnfinishedDataIn(QLUSBInterfaceHandle intf, UInt8* in) {
  gDataInStreamID.store(0);
  UInt32 rest = gDataInRest.exchange(0);
  if (rest == 0) return;
  if (gBulkInCanCancel.load()) {
    gBulkInNeedsReset.store(true);
  } else {
    ReadOut(intf, in, rest);
  }
}

UInt32 QLUSBDataInStream() { return gDataInStreamID.load(); }

void QLUSBAbandonDataIn() { gDataInStreamID.store(0); }

SInt16 QLUSBStopDataIn(QLUSBInterfaceHandle intf) {
  UInt8* in = gBlukInBuf.load();
  if (!in) return SInt16(kQLUSBTransferFailed);
  std::fill(in, in + kFrameHeaderBytes, UInt8(0));
  SInt16 status = QLUSBResetBulkInData(intf, in, kFrameHeaderBytes);
  if (status == 0 && gBulkInCanCancel.load()) {
    EndDataIn();
  } else {
    QLUSBAbandonDataIn();
  }
  return status;
}

}  // namespace camlink
