#include "remote/InterruptNotifications.h"

#include <algorithm>
#include <cstring>

#include "tools/RemoteAPITools.h"
#include "usb/CompactTransport.h"
#include "usb/USBRuntime.h"

namespace camlink {
namespace {

constexpr UInt32 kMessageIDOffset = 4;
constexpr UInt32 kMessageSizeOffset = 8;
constexpr UInt32 kParamOffset = kInterruptRecordHeadBytes;
constexpr UInt32 kReleaseEventDetailOffset = 4;
// The words converted before anything else: address, messageID, messageSize, param.
constexpr UInt32 kRecordWords = 4;

UInt32 WordAt(const UInt8* record, UInt32 offset) {
  UInt32 word = 0;
  std::memcpy(&word, record + offset, sizeof word);
  return word;
}

// A status event (class 2 or 4): its data is the param word. A class-2
// power-off warning is answered with a keep-alive at once when the camera is
// to stay connected; otherwise the host decides, and its "keep on" sets
// *keepOn.
SInt32 DeliverStatusEvent(UInt32 event, UInt32 eventClass, UInt32 number, UInt32 param, bool* keepOn) {
  UInt32 zero = 0;
  switch (number) {
    case 1:
    case 3:
    case 4:
      return QLUSBCallNotification(event, &param, sizeof param);
    case 2:
    case 7:
      return QLUSBCallNotification(event, &zero, 0);
    case kEventPowerOffWarning: {
      if (eventClass == kEventClassStatus && GetAllwaysConnect()) return KeepDeviceOnCmd();
      SInt32 answer = QLUSBCallNotification(event, &param, sizeof param);
      if (eventClass != kEventClassStatus || answer == 0) return answer;
      *keepOn = true;
      return 1;
    }
    default:
      return 0;
  }
}

// Converts and delivers one record (a copy of it, so that whatever the host
// does with the data stays within the record).
SInt32 DeliverRecord(const void* data, UInt32 dataByte, bool* keepOn) {
  UInt8 record[kInterruptRecordBytes] = {};
  std::memcpy(record, data, std::min(dataByte, kInterruptRecordBytes));
  ChangeLongBlock(record, kRecordWords);
  UInt32 event = WordAt(record, kMessageIDOffset);
  UInt32 eventClass = (event >> 16) & 0xF;
  UInt32 number = event & 0xFFFF;
  if (eventClass == kEventClassStatus || eventClass == kEventClassStatusOther)
    return DeliverStatusEvent(event, eventClass, number, WordAt(record, kParamOffset), keepOn);

  UInt32 messageSize = WordAt(record, kMessageSizeOffset);
  UInt32 length = messageSize < kInterruptRecordHeadBytes
                      ? 0
                      : std::min(messageSize - kInterruptRecordHeadBytes, kInterruptRecordDataBytes);
  UInt8* eventData = record + kParamOffset;
  if (number == kEventThumbnailReady || number == kEventFullViewReady) {
    if (length == 0) {
      eventData = nullptr;
    } else {
      ChangeLong(eventData + kImageParamSizeOfDataOffset);
    }
  } else if (number == kEventReleaseEvent) {
    ChangeLong(eventData + kReleaseEventDetailOffset);
  }
  return QLUSBCallNotification(event, eventData, length);
}

}  // namespace

SInt32 NotificationDataCk(void* data, SInt32 dataByte) {
  if (!data || dataByte <= 0) return 0;
  bool keepOn = false;
  return DeliverRecord(data, UInt32(dataByte), &keepOn);
}

SInt32 QLUSBNotificationCk() {
  UInt8* scratch = GetUSBInterraptBuf();
  if (!scratch) return 0;
  SInt32 result = 0;
  bool keepOn = false;
  for (;;) {
    UInt32 count = kInterruptRecordBytes;
    if (ReadQueue(scratch, &count) != noErr || count == 0) break;
    result = DeliverRecord(scratch, count, &keepOn);
  }
  return keepOn ? 1 : result;
}

SInt32 QLUSBNotificationCkHandler(MyCommandPtr cmd_Ptr) {
  cmd_Ptr->errCode = UInt32(QLUSBNotificationCk());
  return 0;
}

}  // namespace camlink
