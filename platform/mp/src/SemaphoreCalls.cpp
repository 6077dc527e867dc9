// The semaphore calls of Multiprocessing Services.
#include <new>

#include "Multiprocessing.h"
#include "Registry.h"
#include "Waiting.h"
#include "platform/mp/Deadlines.h"

using platform::mp::registry;
using platform::mp::Semaphore;

OSStatus MPCreateSemaphore(MPSemaphoreCount maximumValue, MPSemaphoreCount initialValue, MPSemaphoreID* semaphore) {
  // These checks enforce the precondition of Semaphore's constructor. For example, (0, 0) and (5,
  // 6) both return paramErr.
  if (semaphore == nullptr || maximumValue == 0 || initialValue > maximumValue) return paramErr;
  try {
    *semaphore = registry().semaphores.add(std::make_shared<Semaphore>(maximumValue, initialValue));
    return noErr;
  } catch (const std::bad_alloc&) {
    return kMPInsufficientResourcesErr;
  }
}

OSStatus MPDeleteSemaphore(MPSemaphoreID semaphore) {
  // Later lookups get kMPInvalidIDErr, while waits already holding the semaphore wake with
  // kMPDeletedErr.
  auto object = registry().semaphores.remove(semaphore);
  if (!object) return kMPInvalidIDErr;
  object->markDeleted();
  return noErr;
}

OSStatus MPSignalSemaphore(MPSemaphoreID semaphore) {
  auto object = registry().semaphores.find(semaphore);
  if (!object) return kMPInvalidIDErr;
  return object->signal();
}

OSStatus MPWaitOnSemaphore(MPSemaphoreID semaphore, Duration timeout) {
  // The relative timeout is turned into an absolute deadline once, before the lookup.
  return platform::mp::waitOnSemaphoreUntil(semaphore, platform::mp::deadlineAfter(timeout));
}

OSStatus platform::mp::waitOnSemaphoreUntil(MPSemaphoreID semaphore, clock::Nanoseconds deadline) {
  // The shared_ptr keeps the semaphore alive through the wait, even if it is deleted meanwhile.
  auto object = registry().semaphores.find(semaphore);
  if (!object) return kMPInvalidIDErr;
  return object->wait(deadline);
}
