// Sending Apple events to this process and dispatching them to handlers.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "Descriptor.h"
#include "MacErrors.h"
#include "Processes.h"
#include "platform/appleevents/AppleEventsTesting.h"
#include "platform/events/EventsTesting.h"
#include "platform/events/HighLevelEvents.h"

namespace platform::appleevents {
namespace {

// A registered procedure together with the reference constant passed back to it on each call.
struct Handler {
  AEEventHandlerUPP procedure;
  SRefCon refCon;
};

// Keyed by event class and ID. Installing the same pair again overwrites the entry, so each pair
// has at most one handler.
struct HandlerTable {
  std::mutex mutex;
  std::map<std::pair<AEEventClass, AEEventID>, Handler> handlers;
};

// A function-local static, so the table is built on first use whatever the static initialisation
// order.
HandlerTable& table() {
  static HandlerTable t;
  return t;
}

// A sent Apple event waiting in the event queue.
struct QueuedAppleEvent : events::HighLevelData {
  explicit QueuedAppleEvent(const OpaqueAEDataStorageType& event) : storage(event) {}
  OpaqueAEDataStorageType storage;
};

// True only when the target is a process serial number whose bytes are exactly
// sizeof(ProcessSerialNumber) and equal {0, kCurrentProcess}. memcpy reads the bytes because the
// vector's data has no ProcessSerialNumber alignment.
bool addressesThisProcess(const OpaqueAEDataStorageType& event) {
  ProcessSerialNumber psn{};
  if (event.targetType != typeProcessSerialNumber || event.targetBytes.size() != sizeof psn) return false;
  std::memcpy(&psn, event.targetBytes.data(), sizeof psn);
  return psn.highLongOfPSN == 0 && psn.lowLongOfPSN == kCurrentProcess;
}

}  // namespace

// Handlers are cleared under the lock. Then the process signature and the high-level event queue
// are reset.
void resetForTests() {
  {
    std::lock_guard guard(table().mutex);
    table().handlers.clear();
  }
  setProcessSignatureForTests(kUnknownProcessSignature);
  events::resetForTests();
}

}  // namespace platform::appleevents

using namespace platform;
using namespace platform::appleevents;

OSErr AESend(const AppleEvent* theAppleEvent, AppleEvent* reply, AESendMode /*sendMode*/,
             AESendPriority /*sendPriority*/, SInt32 /*timeOutInTicks*/, AEIdleUPP /*idleProc*/,
             AEFilterUPP /*filterProc*/) {
  // The reply is cleared before any check, so it is a null descriptor on every return, including
  // the errors.
  if (reply) *reply = {typeNull, nullptr};
  if (!theAppleEvent || theAppleEvent->descriptorType != typeAppleEvent || !theAppleEvent->dataHandle)
    return errAENotAppleEvent;
  const OpaqueAEDataStorageType& event = *theAppleEvent->dataHandle;
  if (!addressesThisProcess(event)) return procNotFound;
  // The event storage is copied into the queued object, so the caller may dispose of its
  // descriptor after sending. It is handed to a handler only later, when AEProcessAppleEvent takes
  // it from the queue.
  events::postHighLevelEvent(event.eventClass, event.eventID, std::make_shared<QueuedAppleEvent>(event));
  return noErr;
}

OSErr AEProcessAppleEvent(const EventRecord* theEventRecord) {
  if (!theEventRecord || theEventRecord->what != kHighLevelEvent) return errAENotAppleEvent;
  // A payload of another HighLevelData type fails the cast and gives errAENotAppleEvent.
  auto queued = std::dynamic_pointer_cast<QueuedAppleEvent>(events::takeAcceptedHighLevelEvent());
  if (!queued) return errAENotAppleEvent;
  // The handler is copied out under the lock and called after the lock is released. This lets a
  // handler install or remove handlers without deadlocking on the same mutex.
  Handler handler{};
  {
    std::lock_guard guard(table().mutex);
    auto found = table().handlers.find({queued->storage.eventClass, queued->storage.eventID});
    if (found == table().handlers.end()) return errAEEventNotHandled;
    handler = found->second;
  }
  // The descriptor points into the queued object's storage, which stays alive while `queued` is
  // held, that is, through the handler call. The reply the handler fills is discarded.
  AppleEvent event{typeAppleEvent, &queued->storage};
  AppleEvent reply{typeNull, nullptr};
  return handler.procedure(&event, &reply, handler.refCon);
}

OSErr AEInstallEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler,
                            SRefCon handlerRefcon, Boolean /*isSysHandler*/) {
  if (!handler) return paramErr;
  std::lock_guard guard(table().mutex);
  table().handlers[{theAEEventClass, theAEEventID}] = {handler, handlerRefcon};
  return noErr;
}

OSErr AERemoveEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler,
                           Boolean /*isSysHandler*/) {
  std::lock_guard guard(table().mutex);
  auto found = table().handlers.find({theAEEventClass, theAEEventID});
  // Removal needs the same procedure that is installed for the pair. A different one leaves the
  // entry in place and gives errAEEventNotHandled.
  if (found == table().handlers.end() || found->second.procedure != handler) return errAEEventNotHandled;
  table().handlers.erase(found);
  return noErr;
}
