/*
 * Queues tasks from any thread and runs them from a run-loop source's perform callback. The queue
 * lives in a reference-counted Inbox held by both the mailbox and the source, so it survives
 * whichever lets go first.
 */
#include "RunLoopMailbox.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace platform::usb {

struct RunLoopMailbox::Inbox {
  std::atomic<int> references{1};
  std::mutex mutex;
  std::deque<std::function<void()>> tasks;  // guarded by mutex
  bool closed = false;                      // guarded by mutex

  static const void* retain(const void* info) {
    static_cast<Inbox*>(const_cast<void*>(info))->references.fetch_add(1, std::memory_order_relaxed);
    return info;
  }
  static void release(const void* info) {
    auto* inbox = static_cast<Inbox*>(const_cast<void*>(info));
    // The last of the mailbox's and the source's references frees the Inbox. Acq_rel makes every
    // earlier write visible to the deleting thread.
    if (inbox->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete inbox;
  }
  // On the loop's thread: runs what is queued now, outside the lock, so that
  // a task may post again.
  static void perform(void* info) {
    auto* inbox = static_cast<Inbox*>(info);
    std::deque<std::function<void()>> tasks;
    {
      std::lock_guard lock(inbox->mutex);
      // Tasks posted while these run go into the emptied queue and signal the source again.
      tasks.swap(inbox->tasks);
    }
    for (auto& task : tasks) task();
  }
};

RunLoopMailbox::RunLoopMailbox() : inbox_(new Inbox) {
  CFRunLoopSourceContext context{};
  context.info = inbox_;
  context.retain = &Inbox::retain;
  context.release = &Inbox::release;
  context.perform = &Inbox::perform;
  source_ = CFRunLoopSourceCreate(nullptr, 0, &context);
}

RunLoopMailbox::~RunLoopMailbox() {
  CFRelease(source_);
  // Drops only the mailbox's reference, so a loop still holding the source keeps the Inbox alive.
  Inbox::release(inbox_);
}

void RunLoopMailbox::post(std::function<void()> task) {
  {
    std::lock_guard lock(inbox_->mutex);
    if (inbox_->closed) return;
    inbox_->tasks.push_back(std::move(task));
  }
  // The source is signalled outside the lock. A post after close() is dropped silently above.
  CFRunLoopSourceSignal(source_);
}

void RunLoopMailbox::close() {
  std::deque<std::function<void()>> dropped;  // destroyed outside the lock
  {
    std::lock_guard lock(inbox_->mutex);
    inbox_->closed = true;
    dropped.swap(inbox_->tasks);
  }
  CFRunLoopSourceInvalidate(source_);
}

}  // namespace platform::usb
