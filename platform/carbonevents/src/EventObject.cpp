/*
 * Backs each EventRef with a reference-counted Event. makeEvent creates one holding a single
 * reference and stamped with the current platform time, and CreateEvent passes that reference to
 * the caller. RetainEvent and ReleaseEvent move the count, and the Event is deleted when it
 * reaches zero. Parameters are kept as typed byte copies keyed by name: SetEventParameter replaces
 * any earlier value, and GetEventParameter checks the type and the buffer size before it writes
 * anything.
 */
#include "EventObject.h"

#include <cstring>

#include "MacErrors.h"
#include "platform/Clock.h"

namespace platform::carbonevents {

// The cast assumes the handle was made by makeEvent, since an EventRef is only a disguised Event
// pointer.
Event* toEvent(EventRef event) { return reinterpret_cast<Event*>(event); }

OwnedEvent makeEvent(UInt32 eventClass, UInt32 kind) {
  return OwnedEvent(reinterpret_cast<EventRef>(new Event{1, eventClass, kind, GetCurrentEventTime(), {}}));
}

}  // namespace platform::carbonevents

using namespace platform::carbonevents;

OSStatus CreateEvent(void* /*inAllocator*/, UInt32 inClassID, UInt32 inKind, EventTime inWhen,
                     EventAttributes /*inAttributes*/, EventRef* outEvent) {
  if (!outEvent) return paramErr;
  *outEvent = makeEvent(inClassID, inKind).release();
  // A zero time keeps the creation time that makeEvent stamped. Any other value replaces it.
  if (inWhen != 0) toEvent(*outEvent)->when = inWhen;
  return noErr;
}

EventRef RetainEvent(EventRef inEvent) {
  if (inEvent) ++toEvent(inEvent)->references;
  return inEvent;
}

void ReleaseEvent(EventRef inEvent) {
  // The Event is deleted only on the release that takes the count to zero, so every RetainEvent
  // needs a matching ReleaseEvent.
  if (inEvent && --toEvent(inEvent)->references == 0) delete toEvent(inEvent);
}

UInt32 GetEventClass(EventRef inEvent) { return toEvent(inEvent)->eventClass; }
UInt32 GetEventKind(EventRef inEvent) { return toEvent(inEvent)->kind; }
EventTime GetEventTime(EventRef inEvent) { return toEvent(inEvent)->when; }

EventTime GetCurrentEventTime() {
  // Converts platform nanoseconds to seconds as a double. For example, 1,500,000,000 ns gives 1.5.
  return EventTime(platform::clock::now()) / EventTime(platform::clock::kNanosecondsPerSecond);
}

OSStatus SetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inType, UInt32 inSize,
                           const void* inDataPtr) {
  if (!inEvent || (inSize > 0 && !inDataPtr)) return paramErr;
  const UInt8* bytes = static_cast<const UInt8*>(inDataPtr);
  toEvent(inEvent)->parameters[inName] = {inType, std::vector<UInt8>(bytes, bytes + inSize)};
  return noErr;
}

OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, UInt32 inBufferSize, UInt32* outActualSize, void* outData) {
  if (!inEvent) return paramErr;
  const auto& parameters = toEvent(inEvent)->parameters;
  auto it = parameters.find(inName);
  if (it == parameters.end()) return eventParameterNotFoundErr;
  const Parameter& p = it->second;
  // Every check comes before any output is written, so on an error no out-parameter changes. A
  // 4-byte value with inBufferSize 2 and a non-null outData gives paramErr. With a null outData
  // the type and size are reported whatever the buffer size.
  if (inDesiredType != typeWildCard && inDesiredType != p.type) return errAEWrongDataType;
  if (outData && p.bytes.size() > inBufferSize) return paramErr;
  if (outActualType) *outActualType = p.type;
  if (outActualSize) *outActualSize = UInt32(p.bytes.size());
  if (outData && !p.bytes.empty()) std::memcpy(outData, p.bytes.data(), p.bytes.size());
  return noErr;
}
