// The USB runtime: the device task that keeps a USB camera open, the command
// task that runs one compact-camera command at a time, the event buffers that
// carry interrupt records from the device task to the host's thread, and a
// few text helpers.
//
// Threads: the host's thread builds and tears down the runtime, creates and
// removes the device task, posts commands and reads interrupt records. The
// device task runs the device watcher (usb/DeviceWatcher.h); every IOKit
// callback runs on its run loop. A command runs on a command task of its own.
// Globals that these threads share are atomic; everything else is handed over
// through Multiprocessing queues and semaphores.
//
// Waits block on the platform clock until their deadline (ticks, 60 a second).
#pragma once

#include <atomic>

#include "IOKit/usb/IOUSBLib.h"
#include "MacTypes.h"
#include "Multiprocessing.h"

namespace camlink {

struct MyCommand;  // usb/CompactCommand.h

// Interrupt records: 1500 buffers of 64 bytes in one zero-filled block.
constexpr UInt32 kEventBufferCount = 1500;
constexpr UInt32 kEventBufferBytes = 64;
constexpr UInt32 kEventBlockBytes = kEventBufferCount * kEventBufferBytes;

// How long the creator of the device task waits for the camera to open, and
// how long RemoveDeviceTask waits for the task to end before terminating it.
constexpr UInt32 kDeviceOpenWaitTicks = 3600;
constexpr UInt32 kDeviceTaskEndWaitTicks = 6000;

// The device-task record. The host's thread fills taskID, the queue and the
// semaphore, productID and locatAddr before the task starts; the device task
// writes intf, dev and connectErr while the host may read them.
struct MyDeviceTaskParam_Struct {
  MPTaskID taskID;
  MPQueueID terminationQueueID;
  // Maximum 1, initially 0: signalled by the watcher while the camera is open.
  MPSemaphoreID semaphoreID;
  // 1 from the task's creation until its removal begins.
  std::atomic<Boolean> running;
  // Owned by the device task's run loop; whoever releases a handle first
  // takes it out with an exchange, so it is released once.
  std::atomic<IOUSBInterfaceInterface183**> intf;
  std::atomic<IOUSBDeviceInterface**> dev;
  // The product ID to open (sign-extended from 16 bits).
  UInt32 productID;
  // The location address of the camera to open (the high byte the top byte of
  // its IOKit location, the low byte its USB address); 0 opens the first
  // device of the product found.
  UInt16 locatAddr;
  // 0, or a failure the watcher reports to the waiting creator.
  std::atomic<SInt32> connectErr;
};
typedef MyDeviceTaskParam_Struct MyDeviceTaskParam_Rec;
typedef MyDeviceTaskParam_Struct* MyDeviceTaskParam_Ptr;

// The command slot. taskID and terminationQueueID exist only while a command
// task exists; the thread that posted the command creates and frees them.
struct MyCommandTaskParam_Struct {
  std::atomic<MPTaskID> taskID;
  std::atomic<MPQueueID> terminationQueueID;
  // Maximum 1, initially 1: taken while a command runs.
  std::atomic<MPSemaphoreID> semaphoreID;
  // Maximum 1, initially 0: signalled by the device watcher when it aborts
  // the running command because the camera went away; the waiting caller
  // takes it and reports a failure.
  std::atomic<MPSemaphoreID> removalSemaphoreID;
};
typedef MyCommandTaskParam_Struct MyCommandTaskParam_Rec;

extern MyDeviceTaskParam_Rec gDeviceTaskRec;
// The record is in exactly one of the two slots, or held by a caller between
// taking it out of one and putting it into the other.
extern std::atomic<MyDeviceTaskParam_Ptr> gUnusingDeviceTaskPtr;
extern std::atomic<MyDeviceTaskParam_Ptr> gUsedDeviceTaskPtr;
extern MyCommandTaskParam_Rec gCommandTaskRec;

// The event block (kEventBlockBytes) and the queues of free and filled
// buffers; a message carries a buffer's address as its first parameter.
extern std::atomic<UInt8*> gEventBuffers;
extern std::atomic<MPQueueID> gUnusingQueueID;
extern std::atomic<MPQueueID> gUsedQueueID;

// --- The runtime as a whole (USBRuntime.cpp; GetThisInterface in DeviceTaskSlots.cpp)

// True when Multiprocessing Services can be used.
Boolean LibraryLoadCheck();
// Event block, both queues, the device-task record and the command semaphore.
// 0, or the first failure; the caller runs Terminate_X after a failure.
OSStatus Create_X();
// Ends a device task and a command, then frees everything Create_X made and
// takes the device-task record out of the free slot. Safe on a half-built
// runtime and when called twice.
void Terminate_X();
// The open camera's interface, NULL when no device task exists or no camera is
// open. The handle stays the device task's: use it only while it is open.
IOUSBInterfaceInterface183** GetThisInterface();

// --- Semaphores of maximum 1 (Semaphores.cpp) --------------------------------
// Each answers -1 for a NULL semaphore or address.

// A new semaphore, signalled.
OSStatus CreateSemaphore(MPSemaphoreID* semaphoreID);
void DeleteSemaphore(MPSemaphoreID semaphoreID);
OSStatus SetSemaphore(MPSemaphoreID semaphoreID);
// Takes the semaphore, blocking up to wait_time seconds (0: one try).
OSStatus WaitSemaphore(MPSemaphoreID semaphoreID, UInt32 wait_time);

// --- Waits until a tick deadline (TickWaits.cpp) ----------------------------
// Take the semaphore, or one message off the queue, blocking until
// ticks have passed: kMPTimeoutErr then, or the wait's failure. 0 ticks: one try.

OSStatus waitOnSemaphoreForTicks(MPSemaphoreID semaphoreID, UInt64 ticks);
// status, when not NULL, receives the message's third parameter.
OSStatus waitOnQueueForTicks(MPQueueID queueID, UInt64 ticks, void** status = nullptr);

// --- Device task (DeviceTask.cpp) --------------------------------------------

// Starts the device task for the product at the location (0: the first one
// found) and waits up to kDeviceOpenWaitTicks for the camera to open; the
// watcher ends the wait at once when the open fails. kIOReturnNoDevice when
// the camera left the bus during the open, or, asked for at a location, was
// not there when the watch began; -1 for a product ID of 0 or less,
// when a device task exists, when the camera did not open or the watcher
// reported another failure; the status of a failed queue, semaphore or task
// creation. After any failure but the first two the caller runs
// RemoveDeviceTask.
OSStatus CreateDeviceTask(SInt16 selectProductID, UInt16 selectLocation = 0);
// Whether a USB status says that the camera left the bus: it was gone when
// asked (kIOReturnNoDevice) or went while a transfer was under way
// (kIOReturnNotResponding).
bool CameraLeftBus(SInt32 status);
// Closes the camera, ends the device task and frees the record; -1 when no
// device task exists.
OSStatus RemoveDeviceTask();
// Refreshes nothing: removes the device task (RemoveDeviceTask until it
// answers non-zero).
void RefreshDeviceTask();
// The device task's entry; the parameter is the record.
OSStatus DeviceTask(void* param);

// --- Device-task record slots (DeviceTaskSlots.cpp) -------------------------

void InitDeviceTaskParam();
// Clears every field but connectErr.
void ResetDeviceTaskParam(MyDeviceTaskParam_Ptr record);
MyDeviceTaskParam_Ptr GetUnusingDeviceTaskParam_Ptr();
void AddUnusingDeviceTaskParam_Ptr(MyDeviceTaskParam_Ptr record);
MyDeviceTaskParam_Ptr GetUsedDeviceTaskParam_Ptr(Boolean remove);
void AddUsedDeviceTaskParam_Ptr(MyDeviceTaskParam_Ptr record);
MyDeviceTaskParam_Ptr ReadUsedDeviceTaskParam_Ptr();

// --- Command task (CommandTaskRunner.cpp) ------------------------------------
// The posting thread creates a command and waits for it; it alone frees the
// command slot. cmd and what it points to must stay valid until
// CommandTaskEvent returns.

// Makes the command semaphore and the removal semaphore; TermitCommandTask
// deletes both.
void InitCommandTask();
void TermitCommandTask();
// -1 without a record, without an interface, or while another command runs.
OSStatus CreateCommandTask(MyCommand* cmd);
// Waits up to wait_time seconds for the command task. At the time-out the
// command's pipes are aborted and the task is ended before this returns.
// 0 when the command ended by itself; non-zero when it timed out, was aborted
// because the camera went away, failed because the camera had gone (this
// waits until the watcher has taken the interface away), or no command was
// running.
OSStatus WaitCommandTaskCompletion(UInt32 wait_time, MyCommand* cmd);
OSStatus CommandTaskEvent(MyCommand* cmd, UInt32 wait_time);
// Aborts a running command on intf and waits until its caller has freed the
// slot: 0 when a command was running, -1 when none was.
OSStatus RemoveCommandTask(IOUSBInterfaceInterface183** intf);
// Refreshes nothing: aborts a running command (RemoveCommandTask with the
// interface of GetThisInterface until it answers non-zero);
// refreshCommandTaskOn does the same with the interface given.
void RefreshCommandTask();
void refreshCommandTaskOn(IOUSBInterfaceInterface183** intf);
// Asks the device of intf for its status (GET_STATUS): true when it is no
// longer there or does not respond. A command whose transfer failed because
// the camera left may end before the watcher has heard of the departure.
bool deviceHasLeft(IOUSBInterfaceInterface183** intf);

// --- Event buffers and queues (EventQueues.cpp) ------------------------------

OSStatus CreateEventBuffers();
void TerminateEventBuffers();
OSStatus CreateUnusingQueue();
OSStatus CreateUsedQueue();
void TerminateUnusingQueue();
void TerminateUsedQueue();
OSStatus AddUnusingQueue(UInt8* buffer);
OSStatus AddUsedQueue(UInt8* buffer);
// Take one buffer without waiting; *buffer is NULL when none was there.
OSStatus GetUnusingQueue(UInt8** buffer);
OSStatus GetUsedQueue(UInt8** buffer);
void ReleaseUnusingQueue();
void ReleaseUsedQueue();
// Empties the free queue and posts all kEventBufferCount buffers on it.
OSStatus ChainEventBuffersToUnusingQueue();
// Copies one interrupt record (at most *msg_size and kEventBufferBytes bytes)
// into message and frees its buffer; *msg_size is 0 when none was there.
OSStatus ReadQueue(void* message, UInt32* msg_size);

// --- Text helpers (TextHelpers.cpp) ------------------------------------------

// Exactly 8 upper-case hex digits, no terminator.
void ChangeValueToHexStr(char* str, UInt32 value);
// Exactly 4 characters; a character that is not a hex digit counts 16, and so
// does every position after a terminator.
UInt32 ChangeHexStrToValue(const char* str);
// The short date, a blank and the time with seconds, zero-terminated, at most
// kDateTimeStrBytes bytes with the terminator. date_time counts seconds since
// 1904.
constexpr UInt32 kDateTimeStrBytes = 33;
void DateTimeToStr(char* resultStr, UInt32 date_time);
// Three decimal numbers separated by sepaCode; outputs whose text is missing
// are left unchanged.
void StringTo3Nums(const char* textPtr, SInt32 textLen, char sepaCode, long* param1, long* param2, long* param3);

}  // namespace camlink
