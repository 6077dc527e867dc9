// Vendor control requests, endpoint requests and pipe aborts.
#include <atomic>
#include <cstring>

#include "usb/CompactTransport.h"
#include "usb/CompactTransportStream.h"

namespace camlink {
namespace {

constexpr UInt8 kVendorOut = 0x40;  // vendor, host to device, device recipient
constexpr UInt8 kVendorIn = 0xC0;   // vendor, device to host, device recipient
constexpr UInt8 kRequestRemoteAPI = 0x04;
constexpr UInt8 kRequestPower = 0x0C;
constexpr UInt16 kValueDeviceID = 0x01;
constexpr UInt16 kValueNegotiationData = 0x04;
constexpr UInt16 kValueResetBulkIn = 0x05;
constexpr UInt16 kValueCommandFrame = 0x10;
constexpr UInt16 kValueNegotiationFrame = 0x11;
constexpr UInt16 kValueWakeUp = 0x55;
constexpr UInt16 kValueShutDown = 0x66;
constexpr UInt8 kBulkOutEndpoint = 0x02;
constexpr UInt8 kInEndpointBase = 0x80;
constexpr int kControlTries = 5;
constexpr UInt16 kMaxControlDataBytes = 0xFFFF;

// The IOReturn cut to its low 16 bits and sign-extended.
SInt16 Status16(IOReturn result) { return SInt16(UInt16(UInt32(result) & 0xFFFF)); }

// What the last vendor request answered, whole, for QLUSBWholeControlStatus.
std::atomic<IOReturn> gLastVendorResult{kIOReturnSuccess};

// A failure that a new try cannot mend: the pipe was aborted (the command is
// being stopped) or the camera is gone.
bool IsFinal(IOReturn result) {
  return result == kIOReturnAborted || result == kIOReturnNotResponding || result == kIOReturnNoDevice;
}

// A request with the control time-out, tried until it succeeds, fails for
// good or has been tried kControlTries times; the last IOReturn.
IOReturn RequestWithRetries(QLUSBInterfaceHandle intf, UInt8 type, UInt8 request, UInt16 value, UInt16 index,
                            void* data, UInt16 length) {
  IOReturn result = kIOReturnError;
  for (int attempt = 0; attempt < kControlTries; ++attempt) {
    IOUSBDevRequestTO req{type, request, value, index, length, data, 0, ControlNoDataTimeoutMs(), 0};
    result = (*intf)->ControlRequestTO(intf, kControlPipe, &req);
    if (result == kIOReturnSuccess || IsFinal(result)) break;
  }
  return result;
}

// One vendor request; *done receives the bytes of the data stage moved.
IOReturn VendorRequest(QLUSBInterfaceHandle intf, UInt8 type, UInt8 request, UInt16 value, void* data, UInt16 length,
                       UInt32* done) {
  IOUSBDevRequest req{type, request, value, 0, length, data, 0};
  IOReturn result = (*intf)->ControlRequest(intf, kControlPipe, &req);
  *done = req.wLenDone;
  gLastVendorResult.store(result);
  return result;
}

// An IN request of `length` bytes into gBlukInBuf, copied to buf;
// kQLUSBTransferFailed when fewer than `required` came (the rest of buf is
// then zeros, never the leftovers of an earlier transfer).
SInt16 ReadIntoBuffer(QLUSBInterfaceHandle intf, UInt8 request, UInt16 value, void* buf, UInt16 length,
                      UInt16 required) {
  UInt8* in = gBlukInBuf.load();
  if (!intf || !buf || !in) return kQLUSBTransferFailed;
  std::memset(in, 0, length);
  UInt32 done = 0;
  IOReturn result = VendorRequest(intf, kVendorIn, request, value, in, length, &done);
  if (result != kIOReturnSuccess) return Status16(result);
  if (done < required) return kQLUSBTransferFailed;
  std::memcpy(buf, in, length);
  return 0;
}

}  // namespace

SInt32 QLUSBWholeControlStatus(SInt32 status) {
  IOReturn last = gLastVendorResult.load();
  return last != kIOReturnSuccess && status == Status16(last) ? last : status;
}

IOReturn RemoteAPI(QLUSBInterfaceHandle intf, void* writeBuffer, UInt32 cmndLength) {
  if (!intf || !writeBuffer) return kQLUSBTransferFailed;
  if (cmndLength > kMaxControlDataBytes) return kIOReturnBadArgument;
  return RequestWithRetries(intf, kVendorOut, kRequestRemoteAPI, kValueCommandFrame, 0, writeBuffer,
                            UInt16(cmndLength));
}

IOReturn RemoteAPICmd(QLUSBInterfaceHandle intf, void* writeBuffer, UInt32 cmndLength) {
  return RemoteAPI(intf, writeBuffer, cmndLength);
}

SInt16 QLUSBSetNegotiationData(QLUSBInterfaceHandle intf, void* setBuffer, UInt16 length) {
  if (!intf || !setBuffer) return kQLUSBTransferFailed;
  UInt32 done = 0;
  return Status16(VendorRequest(intf, kVendorOut, kRequestRemoteAPI, kValueNegotiationFrame, setBuffer, length, &done));
}

SInt16 QLUSBResetBulkInData(QLUSBInterfaceHandle intf, void* buf, UInt16 len) {
  if (!intf || !buf) return kQLUSBTransferFailed;
  UInt32 done = 0;
  return Status16(VendorRequest(intf, kVendorOut, kRequestRemoteAPI, kValueResetBulkIn, buf, len, &done));
}

SInt16 QLUSBGetDeviceIDData(QLUSBInterfaceHandle intf, void* buf) {
  return ReadIntoBuffer(intf, kRequestRemoteAPI, kValueDeviceID, buf, kDeviceIDReplyBytes, kDeviceIDReplyBytes);
}

SInt16 QLUSBGetNegotiationData(QLUSBInterfaceHandle intf, void* buf) {
  // Nobody reads the camera's sizes: a shorter answer is taken as it comes.
  return ReadIntoBuffer(intf, kRequestRemoteAPI, kValueNegotiationData, buf, kNegotiationDataBytes, 0);
}

SInt16 QLUSBWakeUp(QLUSBInterfaceHandle intf, UInt8* buf) {
  return ReadIntoBuffer(intf, kRequestPower, kValueWakeUp, buf, 1, 1);
}

SInt16 QLUSBShutDown(QLUSBInterfaceHandle intf) {
  if (!intf) return kQLUSBTransferFailed;
  UInt32 done = 0;
  return Status16(VendorRequest(intf, kVendorIn, kRequestPower, kValueShutDown, nullptr, 0, &done));
}

IOReturn PipeReq(QLUSBInterfaceHandle intf, UInt8 pipeNum, UInt8 req) {
  if (!intf) return kQLUSBTransferFailed;
  UInt16 endpoint = pipeNum == kBulkOutPipe ? kBulkOutEndpoint : UInt16(pipeNum + kInEndpointBase);
  return RequestWithRetries(intf, platform::usb::kRequestTypeStandard | platform::usb::kRecipientEndpoint, req,
                            platform::usb::kEndpointHaltFeature, endpoint, nullptr, 0);
}

IOReturn InitPipe(QLUSBInterfaceHandle intf) {
  using platform::usb::kClearFeatureRequest;
  using platform::usb::kSetFeatureRequest;
  PipeReq(intf, kBulkOutPipe, kSetFeatureRequest);
  PipeReq(intf, kBulkOutPipe, kClearFeatureRequest);
  PipeReq(intf, kBulkInPipe, kSetFeatureRequest);
  return PipeReq(intf, kBulkInPipe, kClearFeatureRequest);
}

void AbortControl(QLUSBInterfaceHandle intf) {
  if (intf) (*intf)->AbortPipe(intf, kControlPipe);
}

void AbortBulkIn(QLUSBInterfaceHandle intf) {
  if (!intf) return;
  gBulkInNeedsReset.store(true);
  EndDataIn();
  (*intf)->AbortPipe(intf, kBulkInPipe);
}

void AbortBulkOut(QLUSBInterfaceHandle intf) {
  if (intf) (*intf)->AbortPipe(intf, kBulkOutPipe);
}

}  // namespace camlink
