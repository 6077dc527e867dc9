// Bulk transfers, the interrupt read, halt clearing and the still-image class
// requests of the PTP camera's connection.
#include <cstring>

#include "IOKit/usb/USB.h"
#include "platform/ByteOrder.h"
#include "platform/usb/StandardRequestCodes.h"
#include "ptp/PTPConnection.h"
#include "ptp/PTPStatus.h"
#include "ptp/PTPUSBTransport.h"
#include "usb/CompactTransport.h"

namespace camlink {

namespace {

// The library's bulk time-out is kept in ticks, 60 to the second.
constexpr UInt32 kTicksPerSecond = 60;
constexpr UInt32 kCompletionExtraMs = 60000;
constexpr UInt32 kShortWaitNoDataMs = 1;
constexpr UInt8 kDefaultPipe = 0;
// 0x21 is a host-to-device, class, interface request type.
constexpr UInt8 kClassToInterface = 0x21;
// 0x02 is a host-to-device, standard, endpoint request type.
constexpr UInt8 kStandardToEndpoint = 0x02;
constexpr UInt16 kEndpointHalt = 0;
constexpr UInt8 kEndpointInBit = 0x80;
constexpr UInt16 kCancelDataBytes = 6;

IOReturn readBulkIn(USBInfoBlock_X* usbInfoPtr, void* buffer_ptr, SInt32* buffer_size, UInt32 noDataMs) {
  if (!usbInfoPtr || !buffer_ptr || !buffer_size) return kIOReturnBadArgument;
  HeldInterface held(usbInfoPtr);
  IOUSBInterfaceInterface183** intf = held.intf();
  if (!intf) {
    *buffer_size = 0;
    return kPTPNoInterface;
  }
  // A negative capacity is read as 0 bytes.
  UInt32 count = *buffer_size > 0 ? static_cast<UInt32>(*buffer_size) : 0;
  UInt32 ticks = gBlukTimout.load();
  // What the read leaves unfilled reads as zero, as on the compact camera.
  IOReturn kr =
      ReadBulkPipe(intf, held.record().bulkPipeIn, buffer_ptr, &count, noDataMs, PTPCompletionTimeoutMs(ticks));
  *buffer_size = kr == kIOReturnSuccess ? static_cast<SInt32>(count) : 0;
  return kr;
}

IOReturn classRequest(USBInfoBlock_X* usbInfoPtr, UInt8 request, void* data, UInt16 length) {
  if (!usbInfoPtr) return kIOReturnBadArgument;
  HeldInterface held(usbInfoPtr);
  IOUSBInterfaceInterface183** intf = held.intf();
  // Without an interface, the class request reports success without sending anything.
  if (!intf) return kIOReturnSuccess;
  IOUSBDevRequest req{kClassToInterface, request, 0, 0, length, data, 0};
  return (*intf)->ControlRequest(intf, kDefaultPipe, &req);
}

}  // namespace

// Only whole seconds count: 150 ticks give 150 / 60 = 2, so 2000 ms no-data and 62000 ms
// completion; under 60 ticks gives 0 ms.
UInt32 PTPNoDataTimeoutMs(UInt32 ticks) { return (ticks / kTicksPerSecond) * 1000; }

UInt32 PTPCompletionTimeoutMs(UInt32 ticks) { return PTPNoDataTimeoutMs(ticks) + kCompletionExtraMs; }

IOReturn WriteBulkOutPTP_X(USBInfoBlock_X* usbInfoPtr, void* buffer_ptr, SInt32* buffer_size) {
  if (!usbInfoPtr || !buffer_ptr || !buffer_size) return kIOReturnBadArgument;
  HeldInterface held(usbInfoPtr);
  IOUSBInterfaceInterface183** intf = held.intf();
  if (!intf) return kPTPNoInterface;
  UInt32 ticks = gBlukTimout.load();
  UInt32 count = *buffer_size > 0 ? static_cast<UInt32>(*buffer_size) : 0;
  return (*intf)->WritePipeTO(intf, held.record().bulkPipeOut, buffer_ptr, count, PTPNoDataTimeoutMs(ticks),
                              PTPCompletionTimeoutMs(ticks));
}

IOReturn ReadBulkInPTP_X(USBInfoBlock_X* usbInfoPtr, void* buffer_ptr, SInt32* buffer_size) {
  return readBulkIn(usbInfoPtr, buffer_ptr, buffer_size, PTPNoDataTimeoutMs(gBlukTimout.load()));
}

IOReturn NOWaitReadBulkInPTP_X(USBInfoBlock_X* usbInfoPtr, void* buffer_ptr, SInt32* buffer_size) {
  // The same read as ReadBulkInPTP_X, but it gives up after 1 ms without data.
  return readBulkIn(usbInfoPtr, buffer_ptr, buffer_size, kShortWaitNoDataMs);
}

IOReturn ReadInterruptPTP_X(void* buffer_ptr, UInt32 buffer_size, IOAsyncCallback1 callback) {
  // The interrupt read always uses gUSBInfo, not a record passed in.
  HeldInterface held(&gUSBInfo);
  const USBInfoBlock_X& record = held.record();
  // The read always asks for 8 bytes, so a smaller buffer is refused as well.
  if (!buffer_ptr || buffer_size < kPTPInterruptReadBytes || buffer_size < record.interruptMaxPacketSize)
    return kIOReturnBadArgument;
  IOUSBInterfaceInterface183** intf = held.intf();
  if (!intf) return kPTPNoInterface;
  // buffer_ptr doubles as the callback's reference value.
  return (*intf)->ReadPipeAsync(intf, record.interruptPipe, buffer_ptr, kPTPInterruptReadBytes, callback, buffer_ptr);
}

kern_return_t ClearEndpointStall(USBInfoBlock_X* usbInfoPtr, UInt8 pipeRef) {
  if (!usbInfoPtr) return kIOReturnBadArgument;
  HeldInterface held(usbInfoPtr);
  IOUSBInterfaceInterface183** intf = held.intf();
  // Without an interface, the halt clear reports success without sending anything.
  if (!intf) return kIOReturnSuccess;
  UInt8 direction = 0, number = 0, type = 0, interval = 0;
  UInt16 packetSize = 0;
  IOReturn kr = (*intf)->GetPipeProperties(intf, pipeRef, &direction, &number, &type, &packetSize, &interval);
  if (kr != kIOReturnSuccess) return kr;
  // The endpoint address sets bit 7 for an IN endpoint: IN endpoint 2 gives 0x82, OUT endpoint 2
  // gives 0x02.
  UInt16 endpoint = direction == kUSBIn ? UInt16(number | kEndpointInBit) : number;
  IOUSBDevRequest req{kStandardToEndpoint, platform::usb::kClearFeatureRequest, kEndpointHalt, endpoint, 0, nullptr, 0};
  kr = (*intf)->ControlRequest(intf, kDefaultPipe, &req);
  if (kr != kIOReturnSuccess) return kr;
  // The host-side stall is cleared only after the device accepted CLEAR_FEATURE; a device failure
  // returns before it.
  return (*intf)->ClearPipeStall(intf, pipeRef);
}

kern_return_t DeviceResetReq(USBInfoBlock_X* usbInfoPtr) {
  return classRequest(usbInfoPtr, kPTPRequestDeviceReset, nullptr, 0);
}

kern_return_t CancelReq(USBInfoBlock_X* usbInfoPtr, UInt32 transID) {
  // Six bytes, little-endian: the 2-byte cancellation code, then the 4-byte transaction ID.
  // Transaction 5 gives 01 40 05 00 00 00.
  UInt8 data[kCancelDataBytes];
  platform::LittleEndianWriter out(data, sizeof data);
  out.u16(kPTPCancellationCode);
  out.u32(transID);
  return classRequest(usbInfoPtr, kPTPRequestCancel, data, kCancelDataBytes);
}

SInt16 PTPErrorCode_X(IOReturn kr) {
  // kPTPNoInterface (-1) is not one of these cases, so it maps to the transport error.
  switch (kr) {
    case kIOReturnSuccess:
      return kPTPExchangeOK;
    case kIOReturnBadArgument:
      return kPTPBadArgument;
    case kIOUSBPipeStalled:
      return kPTPPipeStalled;
    case kIOUSBTransactionTimeout:
      return kPTPTimedOut;
    default:
      return kPTPTransportError;
  }
}

}  // namespace camlink
