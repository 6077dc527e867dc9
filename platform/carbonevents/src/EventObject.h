// What an EventRef is: a class and kind, a time, and typed parameters.
#pragma once

#include <map>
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

// A new event with one reference, for the loop that sends it.
EventRef makeEvent(UInt32 eventClass, UInt32 kind);

}  // namespace platform::carbonevents
