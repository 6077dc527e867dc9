// What an EventRef is: a class and kind, a time, and typed parameters.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "CarbonEvents.h"

namespace platform::carbonevents {

struct Parameter {
  EventParamType type;
  std::vector<UInt8> bytes;
};

struct Event {
  int references = 1;
  UInt32 eventClass;
  UInt32 kind;
  EventTime when;
  std::map<EventParamName, Parameter> parameters;
};

Event* toEvent(EventRef event);

// Gives back the one reference of an event the platform sends, also when an
// exception passes on the way.
struct EventReleaser {
  void operator()(EventRef event) const { ReleaseEvent(event); }
};
using OwnedEvent = std::unique_ptr<OpaqueEventRef, EventReleaser>;

// A new event with one reference, for the loop that sends it.
OwnedEvent makeEvent(UInt32 eventClass, UInt32 kind);

}  // namespace platform::carbonevents
