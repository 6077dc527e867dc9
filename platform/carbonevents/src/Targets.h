// Event targets and their handlers, and the chain an event runs through.
#pragma once

#include <memory>
#include <vector>

#include "CarbonEvents.h"

namespace platform::carbonevents {

struct Target;

struct Handler {
  Target* target;
  EventHandlerUPP proc;
  std::vector<EventTypeSpec> types;
  void* userData;
  bool removed = false;

  bool takes(EventRef event) const;
};

struct Target {
  WindowRef window;  // nullptr: the application
  std::vector<std::shared_ptr<Handler>> handlers;  // oldest first
};

// The window's target, made on first use; forgotten when the window goes.
Target& windowTarget(WindowRef window);
Target& applicationTarget();

// Sends `event` through the chain of `target` (see SendEventToEventTarget).
OSStatus sendToTarget(EventRef event, Target& target);

void resetTargets();

}  // namespace platform::carbonevents
