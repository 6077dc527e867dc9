// The PTP camera's events: the keep-alive's poll of the vendor GetEvent, the
// conversion of each event for the host's notification procedure, and the
// bookkeeping of a remote capture (the objects announced until the capture
// completes, then parked and announced to the host). Host's thread: the poll
// runs inside the host's keep-alive call.
#pragma once

#include "MacTypes.h"
#include "ptp/PTPCaptureRecords.h"

namespace camlink {

struct PTPDataBlock;

// Room for one event of the poll (the USB runtime's interrupt buffer).
constexpr UInt32 kPTPEventBufBytes = 96000;
// Events one poll handles at most; the rest wait for the next poll.
constexpr UInt32 kPTPMaxEventsPerPoll = 64;

// The poll: the result of the last notification, 0 when there was none; -1
// (a failed exchange) at once when the last exchange found the camera gone.
SInt32 PTP_USBNotificationCk();
// One vendor GetEvent into eventPtr: *eventSize the room in, the event's
// bytes out (0: none pending). -1 for a missing argument or an event larger
// than the room (it is lost), else the mapped status.
SInt32 GetEventBufProcess(PTPDataBlock* ptpBlockPtr, UInt8* eventPtr, UInt32* eventSize);
// Converts one event container of dataByte received bytes and notifies the
// host: the notification's result; 0 for no container, another container
// type or an event the host never sees; -1 for a container whose length is
// below its header and the parameters its conversion reads, or beyond the
// bytes received.
SInt32 PTP_NotificationDataCk(const void* data, UInt32 dataByte);

// Capture start: notifies the host (event 10, word 28); when the host accepts
// (0) the capture records are emptied and a capture is under way.
SInt32 PTP_RELEASE_EVENT_RELEASE_START_Call();
// The image notifications of a capture (8, 12, 16) with the image's data;
// the host's acceptance keeps the capture under way.
SInt32 PTP_EVENT_THUMBNAIL_ON_RELEASE_Call(const ImageParam& imageParam);
SInt32 PTP_EVENT_FULLVIEW_ON_RELEASE_Call(const ImageParam& imageParam);
SInt32 PTP_EVENT_RELEASE_PLUS_JPEG_Call(const ImageParam& imageParam);

// The free-space change of one storage since it was last noted: 0x10 less,
// 0x20 more, 0 equal (or a storage without a note) at *retParam, 4 at
// *dataLength; the new value is noted.
SInt32 GetEventParamOfStorageInfoChanged(UInt32 storageID, UInt32* retParam, UInt32* dataLength);

}  // namespace camlink
