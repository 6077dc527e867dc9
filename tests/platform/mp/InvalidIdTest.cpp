// Every call refuses an ID that names no live object of its kind with
// kMPInvalidIDErr: NULL, a made-up value, an object deleted or ended, and a
// live object of another kind.
#include <functional>
#include <string>
#include <vector>

#include "MPTestSupport.h"

namespace {

// The kind of object an ID can name; a call is skipped only for a live ID of its own kind.
enum class Kind { queue, semaphore, task };

struct Call {
  const char* name;
  Kind kind;
  // Casts the untyped ID to the call's own ID type and makes the call, so one loop can feed every
  // ID to every call.
  std::function<OSStatus(void*)> make;
};

// Task entry that returns at once, so the task ends without outside help.
OSStatus endAtOnce(void*) { return noErr; }

using InvalidIdTest = mptest::MPTest;

TEST_F(InvalidIdTest, EveryCallRefusesIdsOfNoLiveObjectOfItsKind) {
  const std::vector<Call> calls = {
      {"MPNotifyQueue", Kind::queue, [](void* id) { return MPNotifyQueue(MPQueueID(id), nullptr, nullptr, nullptr); }},
      {"MPWaitOnQueue", Kind::queue,
       [](void* id) { return MPWaitOnQueue(MPQueueID(id), nullptr, nullptr, nullptr, kDurationForever); }},
      {"MPSetQueueReserve", Kind::queue, [](void* id) { return MPSetQueueReserve(MPQueueID(id), 10); }},
      {"MPDeleteQueue", Kind::queue, [](void* id) { return MPDeleteQueue(MPQueueID(id)); }},
      {"MPSignalSemaphore", Kind::semaphore, [](void* id) { return MPSignalSemaphore(MPSemaphoreID(id)); }},
      {"MPWaitOnSemaphore", Kind::semaphore,
       [](void* id) { return MPWaitOnSemaphore(MPSemaphoreID(id), kDurationForever); }},
      {"MPDeleteSemaphore", Kind::semaphore, [](void* id) { return MPDeleteSemaphore(MPSemaphoreID(id)); }},
      {"MPTerminateTask", Kind::task, [](void* id) { return MPTerminateTask(MPTaskID(id), noErr); }},
  };

  MPQueueID liveQueue = nullptr;
  MPQueueID deletedQueue = nullptr;
  MPSemaphoreID liveSemaphore = nullptr;
  MPSemaphoreID deletedSemaphore = nullptr;
  MPTaskID endedTask = nullptr;
  ASSERT_EQ(MPCreateQueue(&liveQueue), noErr);
  ASSERT_EQ(MPCreateQueue(&deletedQueue), noErr);
  ASSERT_EQ(MPDeleteQueue(deletedQueue), noErr);
  // Count 1 of 1, so the check at the end can take it once without blocking.
  ASSERT_EQ(MPCreateSemaphore(1, 1, &liveSemaphore), noErr);
  ASSERT_EQ(MPCreateSemaphore(1, 1, &deletedSemaphore), noErr);
  ASSERT_EQ(MPDeleteSemaphore(deletedSemaphore), noErr);
  // The task's termination message goes to liveQueue, and the wait below takes it, so the task has
  // surely ended and liveQueue is empty again.
  ASSERT_EQ(MPCreateTask(endAtOnce, nullptr, 0, liveQueue, nullptr, nullptr, 0, &endedTask), noErr);
  ASSERT_EQ(MPWaitOnQueue(liveQueue, nullptr, nullptr, nullptr, mptest::kExpectedWait), noErr);
  // Its address serves as an ID that no create call returned.
  int somewhere = 0;

  struct Id {
    const char* name;
    void* value;
    Kind liveKind;  // the one kind for which the ID is valid
    bool live;
  };
  // For the entries that are not live, liveKind plays no part.
  const std::vector<Id> ids = {
      {"NULL", nullptr, Kind::queue, false},
      {"made up", &somewhere, Kind::queue, false},
      {"deleted queue", deletedQueue, Kind::queue, false},
      {"deleted semaphore", deletedSemaphore, Kind::semaphore, false},
      {"ended task", endedTask, Kind::task, false},
      {"live queue", liveQueue, Kind::queue, true},
      {"live semaphore", liveSemaphore, Kind::semaphore, true},
  };

  for (const Call& call : calls) {
    for (const Id& id : ids) {
      // Skipping these keeps MPDeleteQueue and the others from acting on the live objects; a live
      // object of the other kind is still passed and must be refused.
      if (id.live && id.liveKind == call.kind) continue;
      // The kDurationForever waits must fail at once on these IDs, or the test would hang.
      EXPECT_EQ(call.make(id.value), kMPInvalidIDErr) << call.name << " with " << id.name;
    }
  }
  // The live objects were not disturbed.
  EXPECT_EQ(MPWaitOnSemaphore(liveSemaphore, kDurationImmediate), noErr);
  // A timeout rather than kMPInvalidIDErr shows the queue still exists and holds no message.
  EXPECT_EQ(MPWaitOnQueue(liveQueue, nullptr, nullptr, nullptr, kDurationImmediate), kMPTimeoutErr);
}

TEST_F(InvalidIdTest, CreateCallsRefuseNullResultPointers) {
  // A null result pointer is a parameter error, not an ID error.
  EXPECT_EQ(MPCreateQueue(nullptr), paramErr);
  EXPECT_EQ(MPCreateSemaphore(1, 0, nullptr), paramErr);
}

}  // namespace
