// Taking events from the queue.
#include "EventState.h"
#include "platform/Clock.h"
#include "platform/events/Waiting.h"

using namespace platform;
using namespace platform::events;

Boolean WaitNextEvent(EventMask eventMask, EventRecord* theEvent, UInt32 sleep, void* /*mouseRgn*/) {
  // A sleep of 0 gives deadline 0, which is already past, so nothing blocks. Otherwise the wait
  // ends at a tick boundary: at tick 100 with a sleep of 5, it ends at the start of tick 105.
  clock::Nanoseconds deadline = sleep == 0 ? 0 : clock::startOfTick(clock::nowTicks() + sleep);
  return nextEvent(eventMask, theEvent, deadline, true);
}

Boolean platform::events::waitNextEventUntil(EventMask eventMask, EventRecord* theEvent, clock::Nanoseconds deadline) {
  return nextEvent(eventMask, theEvent, deadline, true);
}

Boolean GetNextEvent(EventMask eventMask, EventRecord* theEvent) { return nextEvent(eventMask, theEvent, 0, true); }

// With take false the event is copied but stays queued, and a high-level event's data is not
// accepted.
Boolean EventAvail(EventMask eventMask, EventRecord* theEvent) { return nextEvent(eventMask, theEvent, 0, false); }

void FlushEvents(EventMask whichMask, EventMask stopMask) {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  for (auto it = s.queue.begin(); it != s.queue.end();) {
    EventMask mask = maskOf(it->record.what);
    // The stop test comes first, so an event in both masks stops the flush and stays queued.
    if (mask & stopMask) break;
    // Events outside whichMask are skipped, not removed. Activate and update events are never
    // queued, so they are not affected.
    it = (mask & whichMask) ? s.queue.erase(it) : it + 1;
  }
}
