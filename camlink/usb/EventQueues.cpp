// The event buffers: one block of kEventBufferCount records of
// kEventBufferBytes, handed between a queue of free buffers and a queue of
// filled ones. The device task fills them, the host's thread reads them.
#include <algorithm>
#include <cstring>

#include "tools/LibraryRuntime.h"
#include "usb/USBRuntime.h"

namespace camlink {

// The event block, null until CreateEventBuffers succeeds and again after TerminateEventBuffers;
// each buffer is a fixed slice of it and is never freed on its own.
std::atomic<UInt8*> gEventBuffers{nullptr};
std::atomic<MPQueueID> gUnusingQueueID{nullptr};
std::atomic<MPQueueID> gUsedQueueID{nullptr};

namespace {

// Answered for a missing queue, a NULL address, a failed allocation or a missing event block.
constexpr OSStatus kNoQueue = -1;

// An existing queue is kept.
OSStatus createQueue(std::atomic<MPQueueID>& global) {
  if (global.load()) return noErr;
  MPQueueID queue = nullptr;
  OSStatus status = MPCreateQueue(&queue);
  if (status != noErr) return status;
  // The queue is published before its reserve is set, so a failed MPSetQueueReserve still leaves a
  // queue that terminateQueue deletes.
  global = queue;
  // Reserves room for one message per buffer, so that all kEventBufferCount buffers can be queued
  // at once.
  return MPSetQueueReserve(queue, kEventBufferCount);
}

void terminateQueue(std::atomic<MPQueueID>& global) {
  // The exchange empties the global before deleting, so a second call finds nothing to delete.
  if (MPQueueID queue = global.exchange(nullptr)) MPDeleteQueue(queue);
}

OSStatus addQueue(const std::atomic<MPQueueID>& global, UInt8* buffer) {
  MPQueueID queue = global.load();
  if (!queue) return kNoQueue;
  return MPNotifyQueue(queue, buffer, nullptr, nullptr);
}

OSStatus getQueue(const std::atomic<MPQueueID>& global, UInt8** buffer) {
  if (!buffer) return kNoQueue;
  *buffer = nullptr;
  MPQueueID queue = global.load();
  if (!queue) return kNoQueue;
  void* message = nullptr;
  // kDurationImmediate never blocks: an empty queue answers a time-out at once and *buffer stays
  // NULL.
  OSStatus status = MPWaitOnQueue(queue, &message, nullptr, nullptr, kDurationImmediate);
  if (status == noErr) *buffer = static_cast<UInt8*>(message);
  return status;
}

void releaseQueue(const std::atomic<MPQueueID>& global) {
  UInt8* buffer = nullptr;
  // Drains the queue until the first failed take; the buffers taken are just dropped and go back
  // to no queue.
  while (getQueue(global, &buffer) == noErr) {
  }
}

}  // namespace

OSStatus CreateEventBuffers() {
  if (gEventBuffers.load()) return noErr;
  auto block = static_cast<UInt8*>(AllocateMemoryByCFAllocator(kCFAllocatorMalloc, kEventBlockBytes));
  if (!block) return kNoQueue;
  gEventBuffers = block;
  return noErr;
}

void TerminateEventBuffers() {
  if (UInt8* block = gEventBuffers.exchange(nullptr)) DeallocateMemoryByCFAllocator(kCFAllocatorMalloc, block);
}

OSStatus CreateUnusingQueue() { return createQueue(gUnusingQueueID); }
OSStatus CreateUsedQueue() { return createQueue(gUsedQueueID); }
void TerminateUnusingQueue() { terminateQueue(gUnusingQueueID); }
void TerminateUsedQueue() { terminateQueue(gUsedQueueID); }
OSStatus AddUnusingQueue(UInt8* buffer) { return addQueue(gUnusingQueueID, buffer); }
OSStatus AddUsedQueue(UInt8* buffer) { return addQueue(gUsedQueueID, buffer); }
OSStatus GetUnusingQueue(UInt8** buffer) { return getQueue(gUnusingQueueID, buffer); }
OSStatus GetUsedQueue(UInt8** buffer) { return getQueue(gUsedQueueID, buffer); }
void ReleaseUnusingQueue() { releaseQueue(gUnusingQueueID); }
void ReleaseUsedQueue() { releaseQueue(gUsedQueueID); }

OSStatus ChainEventBuffersToUnusingQueue() {
  UInt8* block = gEventBuffers.load();
  if (!block || !gUnusingQueueID.load()) return kNoQueue;
  // Emptying first keeps a second chaining from posting any buffer twice.
  ReleaseUnusingQueue();
  for (UInt32 i = 0; i < kEventBufferCount; ++i)
    if (OSStatus status = AddUnusingQueue(block + i * kEventBufferBytes); status != noErr) return status;
  return noErr;
}

OSStatus ReadQueue(void* message, UInt32* msg_size) {
  UInt8* buffer = nullptr;
  OSStatus status = GetUsedQueue(&buffer);
  if (status == noErr && message && msg_size) {
    *msg_size = std::min(*msg_size, kEventBufferBytes);
    std::memcpy(message, buffer, *msg_size);
  } else if (msg_size) {
    *msg_size = 0;
  }
  // The buffer goes back to the free queue even when message or msg_size was NULL, so the record
  // is dropped but the buffer is kept.
  if (buffer) AddUnusingQueue(buffer);
  return status;
}

}  // namespace camlink
