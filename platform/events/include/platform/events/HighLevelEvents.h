// What a high-level event carries, for the Apple Event Manager above.
//
// A high-level event waits in the queue with its data. When WaitNextEvent or
// GetNextEvent takes it, the data becomes the accepted high-level event, which
// the caller then processes (AEProcessAppleEvent); taking the next high-level
// event replaces it.
#pragma once

#include <memory>

#include "Events.h"

namespace platform::events {

struct HighLevelData {
  virtual ~HighLevelData() = default;
};

// Queues a high-level event: message = eventClass, where = eventID (v the
// high half). Safe from any thread.
void postHighLevelEvent(UInt32 eventClass, UInt32 eventID, std::shared_ptr<HighLevelData> data);
// The data of the high-level event taken last, handed over once.
std::shared_ptr<HighLevelData> takeAcceptedHighLevelEvent();

}  // namespace platform::events
