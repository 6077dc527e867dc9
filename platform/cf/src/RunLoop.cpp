/*
 * Runs one thread's loop. run alternates between performing work and waiting on the monitor until
 * a stop, a wake-up, a queued task or the deadline arrives. Tasks and sources live under the
 * monitor's mutex, but each one is performed with that mutex released, so its callbacks may
 * enqueue tasks, signal, or add and remove sources. The loop retains the sources it holds and
 * detaches them in its destructor. performSources works on a retained snapshot and rechecks
 * membership, because one perform may remove other sources. After endThread the task queue stays
 * closed.
 */
#include "RunLoop.h"

#include <algorithm>
#include <utility>

#include "RunLoopSource.h"

namespace platform::cf {

RunLoop::RunLoop() : Object(nullptr) {}

RunLoop::~RunLoop() {
  // No other reference exists now, so sources_ needs no lock.
  for (RunLoopSource* source : sources_) {
    // The source is detached before release so that it no longer lists this loop, which is being
    // freed.
    source->detach(this);
    source->release();
  }
}

CFRunLoopRunResult RunLoop::run(clock::Nanoseconds duration, bool returnAfterSourceHandled) {
  const clock::Nanoseconds deadline = clock::deadlineAfter(duration);
  for (;;) {
    {
      std::lock_guard lock(monitor_.mutex());
      if (stopRequested_) {
        stopRequested_ = false;
        return kCFRunLoopRunStopped;
      }
      // With nothing to wait for, the run ends at once even when time remains. CFRunLoopRun treats
      // this result as its end.
      if (sources_.empty() && tasks_.empty()) return kCFRunLoopRunFinished;
      // Cleared before looking at the sources: a signal from now on wakes the wait below.
      wakeRequested_ = false;
    }
    // Work runs without the lock held. Without returnAfterSourceHandled, the run goes back to
    // waiting after doing work.
    if (performPending(returnAfterSourceHandled) && returnAfterSourceHandled) {
      return kCFRunLoopRunHandledSource;
    }
    std::unique_lock lock(monitor_.mutex());
    const bool woken =
        monitor_.waitUntil(lock, deadline, [this] { return stopRequested_ || wakeRequested_ || !tasks_.empty(); });
    // Only the deadline ends a run as timed out; any wake leads back to performing work.
    if (!woken) return kCFRunLoopRunTimedOut;
  }
}

void RunLoop::stop() {
  std::lock_guard lock(monitor_.mutex());
  stopRequested_ = true;
  monitor_.notifyAll();
}

void RunLoop::wakeUp() {
  std::lock_guard lock(monitor_.mutex());
  wakeRequested_ = true;
  monitor_.notifyAll();
}

bool RunLoop::enqueue(std::function<void()> task) {
  std::lock_guard lock(monitor_.mutex());
  if (threadEnded_) return false;
  tasks_.push_back(std::move(task));
  monitor_.notifyAll();
  return true;
}

std::size_t RunLoop::queuedTasks() {
  std::lock_guard lock(monitor_.mutex());
  return tasks_.size();
}

void RunLoop::endThread() {
  // dropped is declared before the lock, so the tasks are destroyed after the mutex is released.
  // Whatever they capture may then call back into the loop.
  std::deque<std::function<void()>> dropped;
  std::lock_guard lock(monitor_.mutex());
  threadEnded_ = true;
  dropped.swap(tasks_);
}

void RunLoop::addSource(RunLoopSource* source) {
  // attach refuses invalid sources and sources already on this loop, so each source is on a loop
  // at most once and retained once for it.
  if (!source->attach(this)) return;
  source->retain();
  {
    std::lock_guard lock(monitor_.mutex());
    // upper_bound puts a source after the existing ones of equal order. With orders 1, 3, 3, a new
    // 3 goes at the end, so sources of equal order perform in the order they were added.
    const auto position =
        std::upper_bound(sources_.begin(), sources_.end(), source->order(),
                         [](CFIndex order, const RunLoopSource* other) { return order < other->order(); });
    sources_.insert(position, source);
  }
  // The schedule callback runs outside the lock, so it may call back into the loop.
  source->scheduled(this);
  // A signal that came between attach and insert found nothing to perform.
  wakeUp();
}

void RunLoop::removeSource(RunLoopSource* source) {
  // Only the call that actually erased the source detaches, cancels and releases it, so concurrent
  // removals release it once.
  if (!eraseSource(source)) return;
  source->detach(this);
  source->cancelled(this);
  source->release();
  wakeUp();
}

void RunLoop::forgetSource(RunLoopSource* source) {
  // invalidate has already cleared the source's own list of loops, so unlike removeSource there is
  // no detach here.
  if (!eraseSource(source)) return;
  source->cancelled(this);
  source->release();
  wakeUp();
}

bool RunLoop::containsSource(RunLoopSource* source) {
  std::lock_guard lock(monitor_.mutex());
  return std::find(sources_.begin(), sources_.end(), source) != sources_.end();
}

bool RunLoop::eraseSource(RunLoopSource* source) {
  std::lock_guard lock(monitor_.mutex());
  return std::erase(sources_, source) > 0;
}

bool RunLoop::stopRequested() {
  std::lock_guard lock(monitor_.mutex());
  return stopRequested_;
}

bool RunLoop::performPending(bool returnAfterFirst) {
  const bool handledTask = performTasks(returnAfterFirst);
  if (handledTask && returnAfterFirst) return true;
  // Sources are still checked after tasks unless the run returned early; the result is true when
  // either did work.
  return performSources(returnAfterFirst) || handledTask;
}

bool RunLoop::performTasks(bool returnAfterFirst) {
  bool handled = false;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(monitor_.mutex());
      // A stop request leaves the remaining tasks queued for a later run.
      if (tasks_.empty() || stopRequested_) return handled;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    handled = true;
    if (returnAfterFirst) return true;
  }
}

bool RunLoop::performSources(bool returnAfterFirst) {
  std::vector<RunLoopSource*> snapshot;
  {
    std::lock_guard lock(monitor_.mutex());
    // The copy plus a retain on each source keeps every source alive while callbacks run unlocked,
    // even one that a perform removes from sources_.
    snapshot = sources_;
    for (RunLoopSource* source : snapshot) source->retain();
  }
  bool handled = false;
  for (RunLoopSource* source : snapshot) {
    if ((handled && returnAfterFirst) || stopRequested()) break;
    // A source that an earlier perform took off the loop keeps its signal.
    if (source->isValid() && containsSource(source) && source->takeSignal()) {
      source->perform();
      handled = true;
    }
  }
  // The snapshot's references are dropped last; a source removed during the pass may be freed
  // here.
  for (RunLoopSource* source : snapshot) source->release();
  return handled;
}

}  // namespace platform::cf
