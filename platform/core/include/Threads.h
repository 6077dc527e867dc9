// Thread entry procedures: the one way the system calls procedures that the
// host hands it. A UPP is the procedure pointer itself.
#pragma once

typedef void* (*ThreadEntryProcPtr)(void* threadParam);
typedef ThreadEntryProcPtr ThreadEntryUPP;

ThreadEntryUPP NewThreadEntryUPP(ThreadEntryProcPtr userRoutine);
// Nothing to free: a UPP owns nothing.
void DisposeThreadEntryUPP(ThreadEntryUPP userUPP);
// Calls the procedure with threadParam and returns its result; a null UPP
// calls nothing and gives nullptr.
void* InvokeThreadEntryUPP(void* threadParam, ThreadEntryUPP userUPP);
