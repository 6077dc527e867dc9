// The queue calls of Multiprocessing Services.
#include <new>

#include "Multiprocessing.h"
#include "Registry.h"
#include "Waiting.h"
#include "platform/mp/Deadlines.h"

using platform::mp::Message;
using platform::mp::Queue;
using platform::mp::registry;

// The new Queue is shared between the table and every call in progress on it. A std::bad_alloc
// thrown by make_shared or by the table's add becomes kMPInsufficientResourcesErr, and *queue is
// then left unwritten.
OSStatus MPCreateQueue(MPQueueID* queue) {
  if (queue == nullptr) return paramErr;
  try {
    *queue = registry().queues.add(std::make_shared<Queue>());
    return noErr;
  } catch (const std::bad_alloc&) {
    return kMPInsufficientResourcesErr;
  }
}

OSStatus MPDeleteQueue(MPQueueID queue) {
  // Removing the queue from the table first makes later lookups fail with kMPInvalidIDErr. Calls
  // already holding the queue keep it alive, and markDeleted wakes their waits with kMPDeletedErr.
  auto object = registry().queues.remove(queue);
  if (!object) return kMPInvalidIDErr;
  object->markDeleted();
  return noErr;
}

OSStatus MPNotifyQueue(MPQueueID queue, void* param1, void* param2, void* param3) {
  auto object = registry().queues.find(queue);
  if (!object) return kMPInvalidIDErr;
  return object->notify(Message{param1, param2, param3});
}

OSStatus MPWaitOnQueue(MPQueueID queue, void** param1, void** param2, void** param3, Duration timeout) {
  return platform::mp::waitOnQueueUntil(queue, param1, param2, param3, platform::mp::deadlineAfter(timeout));
}

OSStatus platform::mp::waitOnQueueUntil(MPQueueID queue, void** param1, void** param2, void** param3,
                                        clock::Nanoseconds deadline) {
  // This shared_ptr keeps the queue alive for the whole wait, even if MPDeleteQueue removes it
  // from the table meanwhile.
  auto object = registry().queues.find(queue);
  if (!object) return kMPInvalidIDErr;
  Message message;
  OSStatus status = object->wait(deadline, message);
  // On a timeout, deletion or termination, the out parameters are left untouched. A null out
  // parameter still consumes the message; only that field is discarded.
  if (status != noErr) return status;
  if (param1 != nullptr) *param1 = message.param1;
  if (param2 != nullptr) *param2 = message.param2;
  if (param3 != nullptr) *param3 = message.param3;
  return noErr;
}

OSStatus MPSetQueueReserve(MPQueueID queue, ItemCount count) {
  auto object = registry().queues.find(queue);
  if (!object) return kMPInvalidIDErr;
  return object->setReserve(count);
}
