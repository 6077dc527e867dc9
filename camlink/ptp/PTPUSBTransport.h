// The USB side of the PTP link: finding and opening the camera's interface,
// its three pipes, bulk transfers with the library's bulk time-out, the
// short-wait read, halt clearing, the still-image class requests and the
// asynchronous interrupt read. Everything works on one connection record,
// gUSBInfo (ptp/PTPConnection.h).
//
// Results are IOReturn values: 0, kIOReturnBadArgument for a missing
// argument, kPTPNoInterface when no interface is open, else what the USB
// layer answered. PTPErrorCode_X turns them into the engine's statuses.
#pragma once

#include "IOKit/IOKitLib.h"
#include "IOKit/usb/IOUSBLib.h"
#include "MacTypes.h"
#include "usb/PTPLink.h"

namespace camlink {

// The connection record.
struct USBInfoBlock_X {
  UInt16 vendor;      // the vendor ID an interface must report
  UInt16 product;     // the product ID an interface must report (0: none given)
  UInt8 bulkPipeOut;  // 1-based pipe references, 0 while unknown
  UInt8 bulkPipeIn;
  UInt8 interruptPipe;
  UInt32 interruptMaxPacketSize;
  IOUSBDeviceInterface182** dev;      // the opened device, NULL when none
  IOUSBInterfaceInterface183** intf;  // the opened interface, NULL when none
  UInt32 deviceValidFlag;             // 1 from a successful open until TermPTP_X
  mach_port_t masterPort;             // 0 when none is held
};

// What one transfer uses of the record, read together: a copy of it, with a
// reference of its interface held while the copy lives. A camera unplugged
// meanwhile (TermPTP_X on the device task) leaves the transfer a closed
// interface to fail on, never a released one.
class HeldInterface {
 public:
  explicit HeldInterface(const USBInfoBlock_X* usbInfoPtr);
  ~HeldInterface();
  HeldInterface(const HeldInterface&) = delete;
  HeldInterface& operator=(const HeldInterface&) = delete;

  // NULL when no interface is open.
  IOUSBInterfaceInterface183** intf() const { return held_.intf; }
  const USBInfoBlock_X& record() const { return held_; }

 private:
  USBInfoBlock_X held_{};
};

// Transfer result without an open interface.
constexpr IOReturn kPTPNoInterface = -1;
// The product IDs that get the Device Reset class request when opened.
constexpr UInt16 kPTPResetListProductID = 0x3B01;
// The interrupt read always asks for this many bytes.
constexpr UInt32 kPTPInterruptReadBytes = 8;
// Still-image class requests.
constexpr UInt8 kPTPRequestCancel = 0x64;
constexpr UInt8 kPTPRequestDeviceReset = 0x66;
constexpr UInt16 kPTPCancellationCode = 0x4001;

// Prepares the record for an open of the camera `info` names (NULL: product 0).
void InitPTP_X(USBInfoBlock_X* usbInfoPtr, const PTPInfo* info);
// Finds, opens and configures the camera; 0 with the bulk-in packet size at
// *maxPacketSize. Else the failure of the last step that failed
// (kIOReturnNoDevice or kIOReturnNotResponding once the camera left the
// bus), or -1 when no interface of the camera was found.
SInt32 OpenPTPInterface(USBInfoBlock_X* usbInfoPtr, UInt32* maxPacketSize);
// Opens (exclusively) the device owning `inf` and selects its first
// configuration; NULL on failure, with the reason at *failure.
IOUSBDeviceInterface182** OpenDevice(IOUSBInterfaceInterface183** inf, IOReturn* failure);
// Selects the first configuration: 0; -1 when the device describes none;
// else the failure of the selection (kIOReturnNoDevice once it left).
IOReturn ConfigureDevice(IOUSBDeviceInterface182** dev);
// Opens (exclusively) the device's first interface, its event source on the
// device task's run loop; NULL on failure, with the reason at *failure.
IOUSBInterfaceInterface183** OpenInterface(IOUSBDeviceInterface182** dev, IOReturn* failure);
// Finds the three pipes: 0 when both bulk pipes were found; -1 when one is
// missing; else the failure of the interface's answer, after which the
// interface is closed.
IOReturn OpenPipes(USBInfoBlock_X* usbInfoPtr, UInt32* maxPacketSize);
void ClosePipes(USBInfoBlock_X* usbInfoPtr);
void CloseInterface(IOUSBInterfaceInterface183** intf);
void CloseDevice(IOUSBDeviceInterface182** dev);
// Closes and releases whatever is open or held.
void TermPTP_X(USBInfoBlock_X* usbInfoPtr);

// Bulk transfers; *buffer_size is the count (reads: capacity in, bytes
// received out, 0 after a failure).
IOReturn WriteBulkOutPTP_X(USBInfoBlock_X* usbInfoPtr, void* buffer_ptr, SInt32* buffer_size);
IOReturn ReadBulkInPTP_X(USBInfoBlock_X* usbInfoPtr, void* buffer_ptr, SInt32* buffer_size);
// As ReadBulkInPTP_X, giving up after 1 ms without data.
IOReturn NOWaitReadBulkInPTP_X(USBInfoBlock_X* usbInfoPtr, void* buffer_ptr, SInt32* buffer_size);
// Starts an asynchronous 8-byte read on gUSBInfo's interrupt pipe; callback
// gets buffer_ptr as its reference value. kIOReturnBadArgument for a NULL
// buffer or a buffer_size below 8 or below the pipe's packet size.
IOReturn ReadInterruptPTP_X(void* buffer_ptr, UInt32 buffer_size, IOAsyncCallback1 callback);

// Clears one pipe's halt on the device (CLEAR_FEATURE ENDPOINT_HALT), then on
// the host.
kern_return_t ClearEndpointStall(USBInfoBlock_X* usbInfoPtr, UInt8 pipeRef);
kern_return_t DeviceResetReq(USBInfoBlock_X* usbInfoPtr);
kern_return_t CancelReq(USBInfoBlock_X* usbInfoPtr, UInt32 transID);

// 0 -> 0, bad argument -> -1, stalled -> -4, timed out -> -5, else -2.
SInt16 PTPErrorCode_X(IOReturn kr);

// The bulk time-outs for the library's bulk time-out in ticks: the no-data
// time-out in whole seconds as milliseconds, and that plus one minute.
UInt32 PTPNoDataTimeoutMs(UInt32 ticks);
UInt32 PTPCompletionTimeoutMs(UInt32 ticks);

}  // namespace camlink
