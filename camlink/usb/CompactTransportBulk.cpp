// Transfers on the bulk pipes.
#include <cstring>

#include "usb/CompactTransport.h"

namespace camlink {

IOReturn WriteBulkPipe(QLUSBInterfaceHandle intf, UInt8 pipeRef, void* buffer_ptr, UInt32 buffer_size,
                       UInt32 noDataTimeout, UInt32 completionTimeout) {
  if (!intf || !buffer_ptr) return kQLUSBBadRequest;
  return (*intf)->WritePipeTO(intf, pipeRef, buffer_ptr, buffer_size, noDataTimeout, completionTimeout);
}

IOReturn ReadBulkPipe(QLUSBInterfaceHandle intf, UInt8 pipeRef, void* buffer_ptr, UInt32* buffer_size,
                      UInt32 noDataTimeout, UInt32 completionTimeout) {
  if (!intf || !buffer_ptr || !buffer_size) return kQLUSBBadRequest;
  const UInt32 room = *buffer_size;
  IOReturn result = (*intf)->ReadPipeTO(intf, pipeRef, buffer_ptr, buffer_size, noDataTimeout, completionTimeout);
  // The buffer reads as if cleared before the read: what the read left
  // unfilled is zero (all of it when the read reports nothing taken).
  const UInt32 filled = *buffer_size <= room ? *buffer_size : 0;
  std::memset(static_cast<UInt8*>(buffer_ptr) + filled, 0, room - filled);
  return result;
}

SInt32 WriteBulkOut(QLUSBInterfaceHandle intf, void* /*buffer_ptr*/, UInt32 buffer_size) {
  UInt8* out = gBlukOutBuf.load();
  if (!out || buffer_size > kBlukOutBufBytes) return kQLUSBTransferFailed;
  IOReturn result = WriteBulkPipe(intf, kBulkOutPipe, out, buffer_size, BulkNoDataTimeoutMs(), 0);
  return result == kIOReturnSuccess ? 0 : kQLUSBTransferFailed;
}

SInt32 ReadBulkIn(QLUSBInterfaceHandle intf, void* buffer_ptr, UInt32* buffer_size) {
  IOReturn result = ReadBulkPipe(intf, kBulkInPipe, buffer_ptr, buffer_size, BulkNoDataTimeoutMs(), 0);
  if (result == kIOReturnSuccess) return 0;
  // The camera may still send what was not read; the next command drops it.
  gBulkInNeedsReset.store(true);
  if (buffer_size) *buffer_size = 0;
  return kQLUSBTransferFailed;
}

SInt32 BulkOut(QLUSBInterfaceHandle intf, void* buffer_ptr, UInt32 buffer_size) {
  return WriteBulkOut(intf, buffer_ptr, buffer_size);
}

SInt32 BulkIn(QLUSBInterfaceHandle intf, void* buffer_ptr, UInt32* buffer_size) {
  return ReadBulkIn(intf, buffer_ptr, buffer_size);
}

}  // namespace camlink
