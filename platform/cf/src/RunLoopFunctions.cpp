// The CFRunLoop functions.
#include "CoreFoundation/CFString.h"
#include "RunLoop.h"
#include "RunLoopSource.h"
#include "RunLoopThreads.h"

using platform::cf::RunLoop;
using platform::cf::RunLoopSource;

namespace {

// What CFRunLoopRun asks for on each run: in effect, for ever.
constexpr CFTimeInterval kRunForeverSeconds = 1.0e10;
// Runs at least this long (about 31 years) wait without a deadline: the
// machine's timed waits cannot express much longer ones.
constexpr CFTimeInterval kLongestTimedRunSeconds = 1.0e9;

// Converts seconds to nanoseconds. Zero, negatives and NaN become a zero duration, and 1e9 seconds
// or more becomes kForever. For example, 1.5 seconds becomes 1,500,000,000 ns.
platform::clock::Nanoseconds durationOf(CFTimeInterval seconds) {
  using platform::clock::kForever;
  using platform::clock::Nanoseconds;
  if (!(seconds > 0)) return 0;  // NaN too
  if (seconds >= kLongestTimedRunSeconds) return kForever;
  return static_cast<Nanoseconds>(seconds * double(platform::clock::kNanosecondsPerSecond));
}

}  // namespace

// Every run-loop function in this file accepts a mode and ignores it, so a loop has a single set
// of sources.
const CFStringRef kCFRunLoopDefaultMode = CFSTR("kCFRunLoopDefaultMode");
const CFStringRef kCFRunLoopCommonModes = CFSTR("kCFRunLoopCommonModes");

CFTypeID CFRunLoopGetTypeID() { return platform::cf::kRunLoopTypeID; }
CFTypeID CFRunLoopSourceGetTypeID() { return platform::cf::kRunLoopSourceTypeID; }

CFRunLoopRef CFRunLoopGetCurrent() { return platform::cf::currentRunLoop(); }
CFRunLoopRef CFRunLoopGetMain() { return platform::cf::mainRunLoop(); }

// Starts another run after a time-out or a handled source, and ends only when the loop is stopped
// or runs out of sources and tasks.
void CFRunLoopRun() {
  CFRunLoopRunResult result;
  do {
    result = CFRunLoopRunInMode(kCFRunLoopDefaultMode, kRunForeverSeconds, false);
  } while (result != kCFRunLoopRunStopped && result != kCFRunLoopRunFinished);
}

CFRunLoopRunResult CFRunLoopRunInMode(CFStringRef, CFTimeInterval seconds, Boolean returnAfterSourceHandled) {
  // Held for the run, so that a reset cannot free the loop under it.
  RunLoop* loop = platform::cf::currentRunLoop();
  loop->retain();
  const CFRunLoopRunResult result = loop->run(durationOf(seconds), returnAfterSourceHandled);
  loop->release();
  return result;
}

void CFRunLoopStop(CFRunLoopRef rl) {
  // A reference that is not a run loop is ignored, as in CFRunLoopWakeUp.
  if (RunLoop* loop = RunLoop::from(rl)) loop->stop();
}

void CFRunLoopWakeUp(CFRunLoopRef rl) {
  if (RunLoop* loop = RunLoop::from(rl)) loop->wakeUp();
}

CFRunLoopSourceRef CFRunLoopSourceCreate(CFAllocatorRef allocator, CFIndex order, CFRunLoopSourceContext* context) {
  // Only version-0 contexts are accepted; a missing context or any other version gives NULL.
  if (!context || context->version != 0) return nullptr;
  return new RunLoopSource(allocator, order, *context);
}

void CFRunLoopSourceSignal(CFRunLoopSourceRef source) {
  if (RunLoopSource* object = RunLoopSource::from(source)) object->signal();
}

void CFRunLoopSourceInvalidate(CFRunLoopSourceRef source) {
  if (RunLoopSource* object = RunLoopSource::from(source)) object->invalidate();
}

Boolean CFRunLoopSourceIsValid(CFRunLoopSourceRef source) {
  const RunLoopSource* object = RunLoopSource::from(source);
  return object && object->isValid();
}

void CFRunLoopAddSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFStringRef) {
  RunLoop* loop = RunLoop::from(rl);
  RunLoopSource* object = RunLoopSource::from(source);
  // The loop may belong to another thread; addSource wakes it so that it sees the new source.
  if (loop && object) loop->addSource(object);
}

void CFRunLoopRemoveSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFStringRef) {
  RunLoop* loop = RunLoop::from(rl);
  RunLoopSource* object = RunLoopSource::from(source);
  if (loop && object) loop->removeSource(object);
}

Boolean CFRunLoopContainsSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFStringRef) {
  RunLoop* loop = RunLoop::from(rl);
  RunLoopSource* object = RunLoopSource::from(source);
  // False when either reference is of the wrong type or NULL.
  return loop && object && loop->containsSource(object);
}
