// Run loops: a thread's loop that waits for work and performs it.
//
// Every thread has one run loop, made on first use (CFRunLoopGetCurrent) and
// released when the thread ends or the task running on it returns; a thread that keeps another thread's loop
// beyond that must CFRetain it. Only the owning thread runs its loop; any
// thread may stop it, wake it, signal its sources or hand it work
// (platform/RunLoopTasks.h). A loop waiting for work blocks without using the
// processor, and its time-outs follow the platform clock (manual time in tests
// ends them).
//
// There is one mode: every mode name, kCFRunLoopDefaultMode and
// kCFRunLoopCommonModes included, names the same set of sources.
#pragma once

#include "CoreFoundation/CFAllocator.h"
#include "CoreFoundation/CFBase.h"

namespace platform::cf {
class RunLoop;
class RunLoopSource;
class RunLoopTimer;
}  // namespace platform::cf

typedef platform::cf::RunLoop* CFRunLoopRef;
typedef platform::cf::RunLoopSource* CFRunLoopSourceRef;
// Declared for callers that keep a timer variable; no timers are provided.
typedef platform::cf::RunLoopTimer* CFRunLoopTimerRef;

typedef SInt32 CFRunLoopRunResult;
enum : CFRunLoopRunResult {
  kCFRunLoopRunFinished = 1,       // the loop has no sources and no pending work
  kCFRunLoopRunStopped = 2,        // CFRunLoopStop was called
  kCFRunLoopRunTimedOut = 3,       // the time ran out
  kCFRunLoopRunHandledSource = 4,  // a source was performed and the caller asked to return
};

extern const CFStringRef kCFRunLoopDefaultMode;
extern const CFStringRef kCFRunLoopCommonModes;

CFTypeID CFRunLoopGetTypeID();
CFTypeID CFRunLoopSourceGetTypeID();

// The calling thread's loop (not retained for the caller).
CFRunLoopRef CFRunLoopGetCurrent();
// The loop of the process's main thread (not retained for the caller).
CFRunLoopRef CFRunLoopGetMain();

// Runs the current thread's loop until it is stopped or has nothing left to wait for.
void CFRunLoopRun();
// Runs the current thread's loop for at most `seconds` (0: one pass without
// waiting). With returnAfterSourceHandled, returns after the first source or
// task it performs.
CFRunLoopRunResult CFRunLoopRunInMode(CFStringRef mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled);
// Makes the loop's innermost run return kCFRunLoopRunStopped. A stop that
// arrives while the loop is not running ends its next run at once.
void CFRunLoopStop(CFRunLoopRef rl);
// Makes a waiting loop look for work again (the run does not return).
void CFRunLoopWakeUp(CFRunLoopRef rl);

typedef struct {
  CFIndex version;  // must be 0
  void* info;
  const void* (*retain)(const void* info);
  void (*release)(const void* info);
  CFStringRef (*copyDescription)(const void* info);        // not used
  Boolean (*equal)(const void* info1, const void* info2);  // not used
  CFHashCode (*hash)(const void* info);                    // not used
  // Called, on the thread that adds or removes the source, once the source
  // is on the loop / after it has left it.
  void (*schedule)(void* info, CFRunLoopRef rl, CFStringRef mode);
  void (*cancel)(void* info, CFRunLoopRef rl, CFStringRef mode);
  // Called on the loop's thread once per batch of signals.
  void (*perform)(void* info);
} CFRunLoopSourceContext;

// A version-0 source (signalled by hand) from `context` (copied; info is
// retained through context->retain). Sources of lower `order` are performed
// first. NULL for a missing context or a version other than 0.
CFRunLoopSourceRef CFRunLoopSourceCreate(CFAllocatorRef allocator, CFIndex order, CFRunLoopSourceContext* context);
// Marks the source ready; its loops perform it on their threads. Any thread;
// a waiting loop is woken, so no CFRunLoopWakeUp is needed (one is harmless).
void CFRunLoopSourceSignal(CFRunLoopSourceRef source);
// Takes the source off every loop; it is never performed again.
void CFRunLoopSourceInvalidate(CFRunLoopSourceRef source);
Boolean CFRunLoopSourceIsValid(CFRunLoopSourceRef source);

// The loop retains the source while it holds it. Adding twice, or adding an
// invalidated source, does nothing.
void CFRunLoopAddSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFStringRef mode);
void CFRunLoopRemoveSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFStringRef mode);
Boolean CFRunLoopContainsSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFStringRef mode);
