// The compact camera's interrupt records, taken from the queue the device
// task fills and handed to the host's notification procedure, and the answer
// to the camera's power-off warning.
//
// Runs on the thread that calls the keep-alive (QLUSBKeepDeviceOn_Cmd), while
// the device task keeps filling the queue; the host's procedure is called on
// that thread, inside the check.
#pragma once

#include "MacTypes.h"
#include "usb/CompactCommand.h"

namespace camlink {

// An interrupt record: address, messageID, messageSize (the meaningful bytes,
// these 12 included), then the event's data.
constexpr UInt32 kInterruptRecordBytes = 64;
constexpr UInt32 kInterruptRecordHeadBytes = 12;
constexpr UInt32 kInterruptRecordDataBytes = kInterruptRecordBytes - kInterruptRecordHeadBytes;

// Event classes (bits 16 to 19 of messageID) whose data is one status word,
// and the event numbers (bits 0 to 15) that mean something in them.
constexpr UInt32 kEventClassStatus = 2;
constexpr UInt32 kEventClassStatusOther = 4;
constexpr UInt32 kEventPowerOffWarning = 5;
// Event numbers of the other classes whose data is converted: captured-image
// data (PCNOTIFY_MSG_IMAGE_PARAM, sizeOfData at data offset 6) and the
// remote-capture event (sub-code word and detail word).
constexpr UInt32 kEventThumbnailReady = 8;
constexpr UInt32 kEventFullViewReady = 12;
constexpr UInt32 kEventReleaseEvent = 10;
constexpr UInt32 kImageParamSizeOfDataOffset = 6;

// Delivers every queued record in queue order; the result of the last
// delivery (0 when none was queued), except that a class-2 power-off warning
// that the host answered with "keep on" makes it 1, whatever came after it.
SInt32 QLUSBNotificationCk();
// Converts and delivers one record of dataByte bytes (at most 64 are read);
// the host's answer, or what answering a power-off warning gave.
SInt32 NotificationDataCk(void* data, SInt32 dataByte);
// 109: runs the check on the command task; its result in errCode.
SInt32 QLUSBNotificationCkHandler(MyCommandPtr cmd_Ptr);

}  // namespace camlink
