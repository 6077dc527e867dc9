// Multiprocessing Services: preemptive tasks, message queues and counting
// semaphores, on std::thread.
//
// Every call may be made from any thread. IDs are opaque, never reused within
// a process, and checked against the live objects: a stale or made-up ID gives
// kMPInvalidIDErr. Every timed wait honours the platform clock (manual time in
// tests moves its deadline).
//
// Termination is cooperative: MPTerminateTask cannot stop a thread, so it asks
// the task to end, makes the task's Multiprocessing waits fail with
// kMPTaskAbortedErr, and blocks until the task's thread has left its entry
// point. Other areas' blocking calls take part through platform/mp/Termination.h.
#pragma once

#include "MacErrors.h"
#include "MacTypes.h"

typedef struct OpaqueMPTaskID* MPTaskID;
typedef struct OpaqueMPQueueID* MPQueueID;
typedef struct OpaqueMPSemaphoreID* MPSemaphoreID;

typedef UInt32 MPSemaphoreCount;
typedef OptionBits MPTaskOptions;

// A task's entry point; its result becomes the third parameter of the task's
// termination message.
typedef OSStatus (*TaskProc)(void* parameter);

// A time-out: 0 returns at once, kDurationForever never expires, a positive
// value counts milliseconds and a negative one microseconds.
typedef SInt32 Duration;

constexpr Duration kDurationImmediate = 0;
constexpr Duration kDurationForever = 0x7FFFFFFF;
constexpr Duration kDurationMillisecond = 1;
constexpr Duration kDurationMicrosecond = -1;
constexpr Duration kDurationSecond = 1000 * kDurationMillisecond;
constexpr Duration kDurationMinute = 60 * kDurationSecond;
constexpr Duration kDurationHour = 60 * kDurationMinute;

// A wait of a task that MPTerminateTask has asked to end.
constexpr OSErr kMPTaskAbortedErr = -29297;

namespace platform::mp {
// The most notifications a queue can be asked to reserve room for.
constexpr ItemCount kMaxQueueReserveMessages = 1u << 20;
// Threads whose task has ended wait parked for the next task, this many at
// most; the others end.
constexpr ItemCount kMaxParkedTaskThreads = 4;
}  // namespace platform::mp

// True while Multiprocessing Services can be used. Always bound on this
// platform; tests can make it answer false (platform/mp/MPTesting.h).
Boolean MPIsFullyInitialized();

// --- Tasks -----------------------------------------------------------------

// Starts `entryPoint(parameter)` on a thread of its own: a thread that no
// other task is using, parked since its last task or new. When the entry
// point has returned, (terminationParameter1, terminationParameter2, status)
// is posted to `notifyQueue` (when not NULL and still alive), where status is
// the entry's result, or the status given to MPTerminateTask if that came
// first. What the thread keeps for its task (MemError, its run loop) ends with
// the task, before the message is posted.
// `stackSize` (0 for the default) and `options` are accepted and not used:
// every task gets the system's default thread stack.
// paramErr for a NULL entry point or `task`; kMPInvalidIDErr for a dead
// `notifyQueue`; kMPInsufficientResourcesErr when no thread can be made.
OSStatus MPCreateTask(TaskProc entryPoint, void* parameter, ByteCount stackSize, MPQueueID notifyQueue,
                      void* terminationParameter1, void* terminationParameter2, MPTaskOptions options, MPTaskID* task);

// Asks `task` to end with `terminationStatus` (the first request's status is
// the one reported), wakes it out of any wait that takes part in termination,
// and - unless `task` is the calling task - blocks until the task's thread has
// returned from its entry point and posted its termination message. That wait
// is itself given up when the calling task is asked to terminate.
// kMPInvalidIDErr when the task does not exist (also once it has ended).
OSStatus MPTerminateTask(MPTaskID task, OSStatus terminationStatus);

// The calling task, or NULL on a thread that MPCreateTask did not start.
MPTaskID MPCurrentTaskID();

// Lets other threads run.
void MPYield();

// --- Queues ----------------------------------------------------------------

// paramErr for a NULL `queue`; kMPInsufficientResourcesErr without memory.
OSStatus MPCreateQueue(MPQueueID* queue);

// Discards pending messages; every waiter returns kMPDeletedErr.
OSStatus MPDeleteQueue(MPQueueID queue);

// Appends a message of three pointer-sized parameters. Fails with
// kMPInsufficientResourcesErr only when the queue's reserve is used up and
// no memory can be had for more.
OSStatus MPNotifyQueue(MPQueueID queue, void* param1, void* param2, void* param3);

// Takes the oldest message, waiting up to `timeout` for one (kMPTimeoutErr
// when none came). Any out pointer may be NULL; nothing is written on failure.
OSStatus MPWaitOnQueue(MPQueueID queue, void** param1, void** param2, void** param3, Duration timeout);

// Keeps room for `count` pending messages, so that MPNotifyQueue needs no
// memory while fewer are pending. Room already made is kept when the reserve
// is lowered. kMPInsufficientResourcesErr above
// platform::mp::kMaxQueueReserveMessages or without memory.
OSStatus MPSetQueueReserve(MPQueueID queue, ItemCount count);

// --- Semaphores ------------------------------------------------------------

// paramErr for a NULL `semaphore`, a maximum of 0, or initial > maximum.
OSStatus MPCreateSemaphore(MPSemaphoreCount maximumValue, MPSemaphoreCount initialValue, MPSemaphoreID* semaphore);

// Every waiter returns kMPDeletedErr.
OSStatus MPDeleteSemaphore(MPSemaphoreID semaphore);

// Adds one to the count; kMPInsufficientResourcesErr when it is at its maximum.
OSStatus MPSignalSemaphore(MPSemaphoreID semaphore);

// Takes one from the count, waiting up to `timeout` for it to be above 0
// (kMPTimeoutErr when it stayed at 0).
OSStatus MPWaitOnSemaphore(MPSemaphoreID semaphore, Duration timeout);
