// The host's notification procedure and the record it receives: how camera
// events (of every camera kind) reach the host application.
#pragma once

#include "MacTypes.h"

namespace camlink {

// The record handed to the host's notification procedure, valid during the
// call only.
struct NotificationParam_X {
  UInt32 theEvent;        // qlEventID
  void* eventData;        // the event's data, or NULL
  UInt32 eventDataSize;   // bytes at eventData
  UInt32 notifyContextH;  // the registered reference value
};
// The host's notification procedure: takes the record's address and returns
// its 32-bit status as the pointer-sized result. It is called through the
// platform's thread-entry call, so a qllNotificationCB_X* is a ThreadEntryUPP.
// It may run on the host's thread or on a reflex driver's own thread.
typedef void* qllNotificationCB_X(void* param);

// Event the library raises when the open USB camera's interface is gone.
constexpr UInt32 kQLEventCameraRemoved = 0x4000D;

}  // namespace camlink
