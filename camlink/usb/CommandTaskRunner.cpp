// One compact-camera command at a time on a task of its own. The command
// semaphore is the slot: the posting thread takes it in CreateCommandTask and
// gives it back in WaitCommandTaskCompletion, after the task has ended; the
// device task, aborting a command because the camera went away, only ends the
// task and waits for the slot to be given back.
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"
#include "usb/USBRuntime.h"

namespace camlink {

MyCommandTaskParam_Rec gCommandTaskRec;

namespace {

constexpr OSStatus kNoCommand = -1;

void abortPipes(IOUSBInterfaceInterface183** intf) {
  if (!intf) return;
  AbortControl(intf);
  AbortBulkIn(intf);
  AbortBulkOut(intf);
}

}  // namespace

void InitCommandTask() {
  MPSemaphoreID semaphore = nullptr;
  if (CreateSemaphore(&semaphore) == noErr) gCommandTaskRec.semaphoreID = semaphore;
}

void TermitCommandTask() { DeleteSemaphore(gCommandTaskRec.semaphoreID.exchange(nullptr)); }

OSStatus CreateCommandTask(MyCommand* cmd) {
  if (!cmd || !cmd->intf) return kNoCommand;
  MPSemaphoreID semaphore = gCommandTaskRec.semaphoreID;
  if (WaitSemaphore(semaphore, 0) != noErr) return kNoCommand;
  gCommandTaskRec.abortedByRemoval = false;
  // The camera may have gone since the caller fetched the interface: the
  // watcher takes it out of the record before it aborts commands.
  if (cmd->intf != GetThisInterface()) {
    SetSemaphore(semaphore);
    return kNoCommand;
  }
  MPQueueID queue = nullptr;
  OSStatus status = MPCreateQueue(&queue);
  if (status != noErr) {
    SetSemaphore(semaphore);
    return status;
  }
  gCommandTaskRec.terminationQueueID = queue;
  MPTaskID task = nullptr;
  status = MPCreateTask(CommandTask, cmd, 0, queue, nullptr, nullptr, 0, &task);
  if (status != noErr) {
    gCommandTaskRec.terminationQueueID = nullptr;
    MPDeleteQueue(queue);
    SetSemaphore(semaphore);
    return status;
  }
  gCommandTaskRec.taskID = task;
  return noErr;
}

OSStatus WaitCommandTaskCompletion(UInt32 wait_time, MyCommand* cmd) {
  MPSemaphoreID semaphore = gCommandTaskRec.semaphoreID;
  if (!cmd || !semaphore) return kNoCommand;
  if (WaitSemaphore(semaphore, 0) == noErr) {
    SetSemaphore(semaphore);
    return kNoCommand;
  }
  MPQueueID queue = gCommandTaskRec.terminationQueueID;
  OSStatus status = waitOnQueueForTicks(queue, UInt64{wait_time} * kTicksPerSecond);
  if (status != noErr) {
    // The task may still write into the caller's record: stop its transfers
    // and wait for its end (a host procedure it runs included).
    abortPipes(cmd->intf);
    MPTerminateTask(gCommandTaskRec.taskID, status);
    MPWaitOnQueue(queue, nullptr, nullptr, nullptr, kDurationImmediate);
  } else if (gCommandTaskRec.abortedByRemoval) {
    status = kMPTaskAbortedErr;
  }
  gCommandTaskRec.taskID = nullptr;
  gCommandTaskRec.terminationQueueID = nullptr;
  MPDeleteQueue(queue);
  SetSemaphore(semaphore);
  return status;
}

OSStatus CommandTaskEvent(MyCommand* cmd, UInt32 wait_time) {
  OSStatus status = CreateCommandTask(cmd);
  if (status != noErr) return status;
  return WaitCommandTaskCompletion(wait_time, cmd);
}

OSStatus RemoveCommandTask(IOUSBInterfaceInterface183** intf) {
  MPSemaphoreID semaphore = gCommandTaskRec.semaphoreID;
  if (!semaphore) return kNoCommand;
  if (WaitSemaphore(semaphore, 0) == noErr) {
    SetSemaphore(semaphore);
    return kNoCommand;
  }
  gCommandTaskRec.abortedByRemoval = true;
  abortPipes(intf);
  if (MPTaskID task = gCommandTaskRec.taskID) MPTerminateTask(task, kMPTaskAbortedErr);
  // The posting thread frees the slot once it has seen the task end.
  if (waitOnSemaphoreForTicks(semaphore, kDeviceTaskEndWaitTicks) != noErr) return kNoCommand;
  SetSemaphore(semaphore);
  return noErr;
}

void RefreshCommandTask() { refreshCommandTaskOn(GetThisInterface()); }

void refreshCommandTaskOn(IOUSBInterfaceInterface183** intf) {
  while (RemoveCommandTask(intf) == noErr) {
  }
}

}  // namespace camlink
