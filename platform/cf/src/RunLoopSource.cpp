/*
 * Implements a source that tracks which loops it is on so that signal can wake them, and runs the
 * context's schedule, perform and cancel callbacks. The ready mark is a single atomic flag, so
 * several signals before a perform collapse into one. invalidate collects the loops under the
 * source's mutex and asks each to forget the source only after releasing it, which keeps the lock
 * order of a source before a loop.
 */
#include "RunLoopSource.h"

#include <algorithm>

#include "RunLoop.h"

namespace platform::cf {

RunLoopSource::RunLoopSource(CFAllocatorRef allocator, CFIndex order, const CFRunLoopSourceContext& context)
    : Object(allocator), order_(order), context_(context) {
  if (context_.retain && context_.info) {
    // The result of the retain callback replaces info, so release and every later callback use
    // what retain returned.
    context_.info = const_cast<void*>(context_.retain(context_.info));
  }
}

RunLoopSource::~RunLoopSource() {
  if (context_.release && context_.info) context_.release(context_.info);
}

void RunLoopSource::signal() {
  // The flag is set before the wake-up, so a loop woken by this call finds it in takeSignal.
  signalled_.store(true, std::memory_order_release);
  std::lock_guard lock(mutex_);
  for (RunLoop* loop : loops_) loop->wakeUp();
}

void RunLoopSource::perform() const {
  if (context_.perform) context_.perform(context_.info);
}

void RunLoopSource::invalidate() {
  std::vector<RunLoop*> loops;
  {
    std::lock_guard lock(mutex_);
    valid_.store(false, std::memory_order_release);
    // A loop in its destructor (count already zero) detaches itself.
    for (RunLoop* loop : loops_) {
      // retainIfAlive keeps each loop alive while forgetSource runs on it. A loop whose count has
      // reached zero is skipped.
      if (loop->retainIfAlive()) loops.push_back(loop);
    }
    loops_.clear();
  }
  for (RunLoop* loop : loops) {
    loop->forgetSource(this);
    loop->release();
  }
}

bool RunLoopSource::attach(RunLoop* loop) {
  std::lock_guard lock(mutex_);
  // Validity is checked under mutex_, the same lock invalidate holds while clearing it, so no loop
  // can attach after invalidate has emptied loops_.
  if (!isValid() || std::find(loops_.begin(), loops_.end(), loop) != loops_.end()) return false;
  loops_.push_back(loop);
  return true;
}

void RunLoopSource::detach(RunLoop* loop) {
  std::lock_guard lock(mutex_);
  std::erase(loops_, loop);
}

void RunLoopSource::scheduled(RunLoop* loop) const {
  if (context_.schedule) context_.schedule(context_.info, loop, kCFRunLoopDefaultMode);
}

void RunLoopSource::cancelled(RunLoop* loop) const {
  if (context_.cancel) context_.cancel(context_.info, loop, kCFRunLoopDefaultMode);
}

}  // namespace platform::cf
