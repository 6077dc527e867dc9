// What a thread keeps for the code that runs on it (its MemError, its run
// loop) belongs to the task it runs. The task layer reuses threads, so it ends
// that state when a task returns, as the end of the thread would: the next
// task on the thread starts afresh.
#pragma once

namespace platform {

// Runs `end` on the calling thread when its state ends: when the task it runs
// returns, or when the thread exits. Each registration runs once, the latest
// first; register again for the next task.
void atThreadStateEnd(void (*end)());

// Ends the calling thread's state now: runs what atThreadStateEnd registered
// and sets MemError back to noErr. The task layer calls it after each task.
void endThreadState();

}  // namespace platform
