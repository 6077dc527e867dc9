/*
 * Thread entry UPPs are plain function pointers: creating returns the pointer, and disposing does
 * nothing.
 */
#include "Threads.h"

ThreadEntryUPP NewThreadEntryUPP(ThreadEntryProcPtr userRoutine) { return userRoutine; }

void DisposeThreadEntryUPP(ThreadEntryUPP /*userUPP*/) {}

void* InvokeThreadEntryUPP(void* threadParam, ThreadEntryUPP userUPP) {
  return userUPP ? userUPP(threadParam) : nullptr;
}
