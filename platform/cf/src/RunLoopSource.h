// A version-0 run-loop source: a perform callback that runs on the thread of
// each loop the source is on, once per batch of signals.
//
// Threads: signal() may come from any thread. The source knows its loops so
// that a signal wakes them; it does not retain them: a loop detaches itself
// before it is freed. Lock order: a source's mutex before a loop's.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "CoreFoundation/CFRunLoop.h"
#include "Object.h"

namespace platform::cf {

class RunLoopSource final : public Object {
 public:
  // `context` is copied; its info is retained through context.retain.
  RunLoopSource(CFAllocatorRef allocator, CFIndex order, const CFRunLoopSourceContext& context);
  ~RunLoopSource() override;

  static RunLoopSource* from(CFTypeRef cf) { return objectAs<RunLoopSource>(cf, kRunLoopSourceTypeID); }

  CFTypeID typeID() const override { return kRunLoopSourceTypeID; }

  CFIndex order() const { return order_; }
  bool isValid() const { return valid_.load(std::memory_order_acquire); }

  // Marks the source ready and wakes its loops.
  void signal();
  // Clears the ready mark; true when it was set.
  bool takeSignal() { return signalled_.exchange(false, std::memory_order_acq_rel); }
  void perform() const;
  // Takes the source off every loop and keeps it off.
  void invalidate();

  // For RunLoop: records `loop` as one of the source's loops. False when the
  // source is invalid or already on that loop.
  bool attach(RunLoop* loop);
  void detach(RunLoop* loop);
  // The context's schedule and cancel callbacks.
  void scheduled(RunLoop* loop) const;
  void cancelled(RunLoop* loop) const;

 private:
  const CFIndex order_;
  CFRunLoopSourceContext context_;
  std::atomic<bool> signalled_{false};
  std::atomic<bool> valid_{true};
  std::mutex mutex_;
  std::vector<RunLoop*> loops_;  // guarded by mutex_
};

}  // namespace platform::cf
