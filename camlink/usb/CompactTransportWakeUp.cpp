// Waking the camera, negotiating the message sizes, and shutting it down.
#include <cstring>

#include "OSUtils.h"
#include "tools/RemoteAPITools.h"
#include "usb/CompactTransport.h"

namespace camlink {
namespace {

constexpr UInt8 kWakeUpAwake = 'A';      // awake, no negotiation wanted
constexpr UInt8 kWakeUpNegotiate = 'C';  // awake, negotiate the message sizes
constexpr UInt8 kWakeUpRefused = 'E';
constexpr UInt8 kWakeUpInitialising = 'I';  // still starting
// Between two wake-up requests the host waits this long, so that a camera
// that keeps starting up is asked a few times a second rather than flooded.
constexpr UInt32 kWakeUpRetryTicks = 6;
constexpr UInt32 kDeviceIDWordsOffset = kFrameHeaderBytes;
// The negotiation payload: the camera's four maximum sizes, as they came.
constexpr UInt32 kMaxSizesOffset = kFrameHeaderBytes + 2 * sizeof(UInt32);

// Asks until the camera is awake, refuses, or kWakeUpDeadlineTicks pass.
// *lastCode receives the last answer.
SInt32 WakeUpLoop(QLUSBInterfaceHandle intf, UInt8* lastCode) {
  UInt32 start = TickCount();
  SInt32 status = 0;
  while (TickCount() - start < kWakeUpDeadlineTicks) {
    SInt16 result = QLUSBWakeUp(intf, lastCode);
    if (result != 0) return result;
    if (*lastCode == kWakeUpRefused) return kQLUSBWakeUpRefused;
    if (*lastCode == kWakeUpAwake || *lastCode == kWakeUpNegotiate) return 0;
    status = *lastCode == kWakeUpInitialising ? kQLUSBWakeUpRefused : 0;
    Delay(kWakeUpRetryTicks, nullptr);
  }
  return status;
}

// Hands the device-ID words to the caller in host order and proposes the
// camera's own maximum sizes back to it; the camera's answer, 0 accepting.
SInt32 Negotiate(QLUSBInterfaceHandle intf, UInt8* deviceID) {
  UInt8* out = gBlukOutBuf.load();
  UInt8* in = gBlukInBuf.load();
  if (!out || !in) return kQLUSBTransferFailed;
  std::memset(out, 0, kNegotiationFrameBytes);
  QLUSB_HEADER header{};
  header.TotalLength = kNegotiationPayloadBytes;
  header.Category = kCategoryNegotiation;
  platform::LittleEndianWriter frame(out, kNegotiationFrameBytes);
  EncodeQLUSBHeader(header, frame);
  frame.bytes(std::span<const UInt8>(deviceID + kMaxSizesOffset, kNegotiationPayloadBytes));

  platform::LittleEndianReader words(deviceID + kDeviceIDWordsOffset, sizeof(DeviceIDRec));
  DeviceIDRec id{};
  id.RemoteAPIVersion = words.u32();
  id.DeviceProductID = words.u32();
  id.MaxSizeOfControlOutMsg = words.u32();
  id.MaxSizeOfBlukOutMsg = words.u32();
  id.MaxSizeOfControlInMsg = words.u32();
  id.MaxSizeOfBlukInMsg = words.u32();
  std::memcpy(deviceID, &id, sizeof id);

  SInt16 sent = QLUSBSetNegotiationData(intf, out, kNegotiationFrameBytes);
  if (sent != 0) return sent;
  UInt32 count = kNegotiationAnswerBytes;
  CalcReadCount(&count);
  if (BulkIn(intf, in, &count) != 0 || count < kNegotiationAnswerBytes) return kQLUSBTransferFailed;
  platform::LittleEndianReader answer(in + kFrameHeaderBytes, sizeof(UInt32));
  return SInt32(answer.u32());
}

}  // namespace

SInt32 QLUSBWakeUpProcess(QLUSBInterfaceHandle intf, void* deviceID) {
  if (!intf || !deviceID) return kQLUSBTransferFailed;
  UInt8 code = 0;
  SInt32 status = WakeUpLoop(intf, &code);
  if (status != 0) return status;
  status = QLUSBGetDeviceIDData(intf, deviceID);
  if (status != 0) return status;
  if (code == kWakeUpNegotiate) return Negotiate(intf, static_cast<UInt8*>(deviceID));
  if (code == kWakeUpAwake) {
    UInt8 negotiation[kNegotiationDataBytes];
    return QLUSBGetNegotiationData(intf, negotiation);
  }
  return 0;
}

SInt32 QLUSBShutDownProcess(QLUSBInterfaceHandle intf) { return QLUSBShutDown(intf); }

}  // namespace camlink
