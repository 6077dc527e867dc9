// One compact-camera command at a time on a task of its own. The command
// semaphore is the slot: the posting thread takes it in CreateCommandTask and
// gives it back in WaitCommandTaskCompletion, after the task has ended. The
// device task, aborting a command because the camera went away, ends the task,
// signals the removal semaphore and waits for the slot to be given back.
#include <cstdint>

#include "platform/Clock.h"
#include "platform/usb/StandardRequestCodes.h"
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"
#include "usb/USBRuntime.h"

namespace camlink {

MyCommandTaskParam_Rec gCommandTaskRec;

namespace {

constexpr OSStatus kNoCommand = -1;
constexpr UInt8 kStandardDeviceIn =
    platform::usb::kRequestDirectionIn | platform::usb::kRequestTypeStandard | platform::usb::kRecipientDevice;
constexpr UInt16 kDeviceStatusBytes = 2;
constexpr UInt32 kPresenceProbeTimeoutMs = 1000;

void abortPipes(IOUSBInterfaceInterface183** intf) {
  if (!intf) return;
  AbortControl(intf);
  AbortBulkIn(intf);
  AbortBulkOut(intf);
}

// Whether the watcher aborted this command, or is about to because the
// camera has gone; in the second case it waits until the watcher has taken
// the interface away.
bool abortedByRemoval(MyCommand* cmd, OSStatus taskStatus) {
  MPSemaphoreID removal = gCommandTaskRec.removalSemaphoreID;
  if (WaitSemaphore(removal, 0) == noErr) return true;
  if (taskStatus == noErr || !cmd->intf || !deviceHasLeft(cmd->intf)) return false;
  waitOnSemaphoreForTicks(removal, kDeviceTaskEndWaitTicks);
  return true;
}

}  // namespace

bool deviceHasLeft(IOUSBInterfaceInterface183** intf) {
  using platform::usb::kGetStatusRequest;
  UInt8 status[kDeviceStatusBytes] = {};
  IOUSBDevRequestTO request{
      kStandardDeviceIn, kGetStatusRequest, 0, 0, kDeviceStatusBytes, status, 0, kPresenceProbeTimeoutMs, 0};
  IOReturn result = (*intf)->ControlRequestTO(intf, 0, &request);
  return result == kIOReturnNoDevice || result == kIOReturnNotResponding;
}

void InitCommandTask() {
  MPSemaphoreID semaphore = nullptr;
  if (CreateSemaphore(&semaphore) != noErr) return;
  MPSemaphoreID removal = nullptr;
  if (MPCreateSemaphore(1, 0, &removal) != noErr) {
    DeleteSemaphore(semaphore);
    return;
  }
  gCommandTaskRec.removalSemaphoreID = removal;
  gCommandTaskRec.semaphoreID = semaphore;
}

void TermitCommandTask() {
  DeleteSemaphore(gCommandTaskRec.semaphoreID.exchange(nullptr));
  DeleteSemaphore(gCommandTaskRec.removalSemaphoreID.exchange(nullptr));
}

OSStatus CreateCommandTask(MyCommand* cmd) {
  if (!cmd || !cmd->intf) return kNoCommand;
  MPSemaphoreID semaphore = gCommandTaskRec.semaphoreID;
  if (WaitSemaphore(semaphore, 0) != noErr) return kNoCommand;
  WaitSemaphore(gCommandTaskRec.removalSemaphoreID, 0);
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
  // A removal that came while the task started found no ID to end: the task
  // is ended here instead (the removal stays signalled for the caller).
  if (WaitSemaphore(gCommandTaskRec.removalSemaphoreID, 0) == noErr) {
    SetSemaphore(gCommandTaskRec.removalSemaphoreID);
    MPTerminateTask(task, kMPTaskAbortedErr);
  }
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
  void* taskStatus = nullptr;
  OSStatus status = waitOnQueueForTicks(queue, UInt64{wait_time} * platform::clock::kTicksPerSecond, &taskStatus);
  if (status != noErr) {
    // The task may still write into the caller's record: stop its transfers
    // and wait for its end (a host procedure it runs included).
    abortPipes(cmd->intf);
    MPTerminateTask(gCommandTaskRec.taskID, status);
    MPWaitOnQueue(queue, nullptr, nullptr, nullptr, kDurationImmediate);
  } else if (abortedByRemoval(cmd, static_cast<OSStatus>(reinterpret_cast<intptr_t>(taskStatus)))) {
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
  abortPipes(intf);
  // Signalled before the task's ID is read: a command whose ID is not out yet
  // finds the removal when it puts its ID out, and ends its task itself.
  SetSemaphore(gCommandTaskRec.removalSemaphoreID);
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
