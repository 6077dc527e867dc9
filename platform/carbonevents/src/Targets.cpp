/*
 * Keeps the event targets: one for the application and one per window, made on first use, each
 * holding its handlers oldest first. Sending an event builds a CallChain snapshot of the handlers
 * that take it: the target's newest first, then for a window the application's. The chain runs
 * until a handler returns something other than eventNotHandledErr, and CallNextEventHandler
 * resumes that same chain. A chain holds shared_ptrs, so removed handlers stay allocated until it
 * ends. Removal marks a handler so chains skip it, and the live set decides which handler refs are
 * still accepted.
 */
#include "Targets.h"

#include <algorithm>
#include <map>
#include <set>

#include "EventObject.h"
#include "MacErrors.h"
#include "platform/windows/WindowDisposal.h"

namespace platform::carbonevents {
namespace {

// The application target has no window, which sendToTarget uses to avoid appending the
// application's handlers to its own chain.
struct Targets {
  Target application{nullptr, {}};
  // The Target's address, handed out as an EventTargetRef, stays fixed until its window is
  // forgotten.
  std::map<WindowRef, std::unique_ptr<Target>> windows;
  // Handlers not removed, so that removing one twice, or after its window
  // went, touches nothing.
  std::set<const Handler*> live;
};

Targets& targets() {
  static Targets t;
  return t;
}

// The flag makes chains already built skip the handler. Dropping it from `live` makes later
// RemoveEventHandler calls refuse its ref.
void retire(Handler& handler) {
  handler.removed = true;
  targets().live.erase(&handler);
}

// Runs as a disposal observer: every handler of the window is retired before its target is
// dropped.
void forgetWindow(WindowRef window) {
  auto& windows = targets().windows;
  auto it = windows.find(window);
  if (it == windows.end()) return;
  for (auto& handler : it->second->handlers) retire(*handler);
  windows.erase(it);
}

}  // namespace

// The handlers an event runs through, in order, fixed when it is sent, with
// the position of the next one; an EventHandlerCallRef points to it.
struct CallChain {
  std::vector<std::shared_ptr<Handler>> handlers;
  std::size_t next = 0;
};

namespace {

// next is advanced before the call, so a CallNextEventHandler from inside the handler continues
// after it. With chain [A,B,C], A calling next runs B, then C if B returns eventNotHandledErr.
// When A then returns eventNotHandledErr, next is already 3 and the loop ends.
OSStatus runFrom(CallChain& chain, EventRef event) {
  while (chain.next < chain.handlers.size()) {
    std::shared_ptr<Handler> handler = chain.handlers[chain.next++];
    if (handler->removed) continue;
    OSStatus status = handler->proc(reinterpret_cast<EventHandlerCallRef>(&chain), event, handler->userData);
    if (status != eventNotHandledErr) return status;
  }
  return eventNotHandledErr;
}

// Walking in reverse puts the newest handler first.
void appendTaking(std::vector<std::shared_ptr<Handler>>& out, const Target& target, EventRef event) {
  for (auto it = target.handlers.rbegin(); it != target.handlers.rend(); ++it) {
    if ((*it)->takes(event)) out.push_back(*it);
  }
}

}  // namespace

bool Handler::takes(EventRef event) const {
  Event* e = toEvent(event);
  return !removed && std::any_of(types.begin(), types.end(), [&](const EventTypeSpec& spec) {
           return spec.eventClass == e->eventClass && spec.eventKind == e->kind;
         });
}

Target& windowTarget(WindowRef window) {
  // forgetWindow is registered so that the target and its handlers go when the window is disposed
  // of.
  windows::addDisposalObserver(forgetWindow);
  auto& slot = targets().windows[window];
  if (!slot) slot = std::make_unique<Target>(Target{window, {}});
  return *slot;
}

Target& applicationTarget() { return targets().application; }

OSStatus sendToTarget(EventRef event, Target& target) {
  CallChain chain;
  appendTaking(chain.handlers, target, event);
  // Only window targets fall through to the application's handlers.
  if (target.window) appendTaking(chain.handlers, applicationTarget(), event);
  return runFrom(chain, event);
}

void resetTargets() {
  Targets& t = targets();
  for (auto& handler : t.application.handlers) retire(*handler);
  t.application.handlers.clear();
  while (!t.windows.empty()) forgetWindow(t.windows.begin()->first);
}

}  // namespace platform::carbonevents

using namespace platform::carbonevents;

EventTargetRef GetWindowEventTarget(WindowRef inWindow) {
  return inWindow ? reinterpret_cast<EventTargetRef>(&windowTarget(inWindow)) : nullptr;
}

EventTargetRef GetApplicationEventTarget() { return reinterpret_cast<EventTargetRef>(&applicationTarget()); }

OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler, ItemCount inNumTypes,
                             const EventTypeSpec* inList, void* inUserData, EventHandlerRef* outRef) {
  if (!inTarget || !inHandler || (inNumTypes > 0 && !inList)) return paramErr;
  Target* target = reinterpret_cast<Target*>(inTarget);
  auto handler = std::make_shared<Handler>(Handler{target, inHandler, {inList, inList + inNumTypes}, inUserData});
  // The new handler is appended last, so appendTaking runs it first.
  target->handlers.push_back(handler);
  targets().live.insert(handler.get());
  // The ref is the raw Handler pointer. RemoveEventHandler checks it against `live` before using
  // it.
  if (outRef) *outRef = reinterpret_cast<EventHandlerRef>(handler.get());
  return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef) {
  Handler* handler = reinterpret_cast<Handler*>(inHandlerRef);
  // Refs not in `live` (already removed, belonging to a forgotten window, or cleared by a reset)
  // get paramErr without being dereferenced.
  if (!targets().live.contains(handler)) return paramErr;
  retire(*handler);
  auto& list = handler->target->handlers;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.get() == handler; });
  // Erasing here does not free a handler that a running chain still holds.
  list.erase(it);
  return noErr;
}

OSStatus CallNextEventHandler(EventHandlerCallRef inCallRef, EventRef inEvent) {
  if (!inCallRef || !inEvent) return paramErr;
  // The call ref is the CallChain of the send in progress, so it is valid only while that send
  // runs.
  return runFrom(*reinterpret_cast<CallChain*>(inCallRef), inEvent);
}

OSStatus SendEventToEventTarget(EventRef inEvent, EventTargetRef inTarget) {
  if (!inEvent || !inTarget) return paramErr;
  return sendToTarget(inEvent, *reinterpret_cast<Target*>(inTarget));
}

OSStatus ProcessHICommand(const HICommand* inCommand) {
  if (!inCommand) return paramErr;
  OwnedEvent event = makeEvent(kEventClassCommand, kEventCommandProcess);
  SetEventParameter(event.get(), kEventParamDirectObject, typeHICommand, sizeof(HICommand), inCommand);
  WindowRef front = FrontWindow();
  // With no front window, the command goes to the application target.
  return sendToTarget(event.get(), front ? windowTarget(front) : applicationTarget());
}
