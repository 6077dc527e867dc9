// The USB device watcher: the body of the device task. On a run loop of its
// own it waits for the selected camera, opens it (the compact-camera protocol
// here; a PTP camera through the PTP link), keeps one interrupt read pending
// and closes the camera when it goes away or the connection is closed.
//
// Threads: every IOKit callback, and every open and close of the camera, runs
// on the device task; the interface and device handles are its own. The
// host's thread only asks it to close (EndInterfaceProc).
#pragma once

#include <atomic>

#include "CoreFoundation/CFRunLoop.h"
#include "IOKit/usb/IOUSBLib.h"
#include "MacTypes.h"
#include "usb/USBRuntime.h"

namespace camlink {

// The device task's run loop, retained while it is here; NULL when none runs.
// Whoever takes it out with an exchange owns that reference.
extern std::atomic<CFRunLoopRef> gThisRunLoop;
// 1 while each interrupt completion is to arm the next read.
extern std::atomic<SInt32> InterruptIsRunning;
// Always NULL: interrupt reads are armed directly, no timer is made.
extern CFRunLoopTimerRef gThisRunLoopTimer;

// Interrupt records are read in pieces of at most this many bytes.
constexpr UInt32 kInterruptReadBytes = kEventBufferBytes;
// An interrupt pipe that fails this many reads in a row is given up, so that
// a camera that keeps failing cannot keep the device task busy.
constexpr UInt32 kMaxInterruptFailuresInRow = 8;

// --- The watcher (DeviceWatcher.cpp) ----------------------------------------

// Runs until the camera goes away or the connection is closed, then closes
// whatever is open. A camera asked for at a location where none is attached
// when the watch begins is reported gone at once (kIOReturnNoDevice). -2 without a record; -1 or the IOKit status when the
// notifications cannot be set up; 0 otherwise.
OSStatus MainInterfaceProc(MyDeviceTaskParam_Ptr record);
// First-match callback (refCon: the record): opens the selected camera; it
// tests no bulk pipe. A camera that fails to open is passed over for the next
// one; when none of those walked opened, the waiting creator is told the last
// failure at once.
void BulkTestDeviceAdded(void* refCon, io_iterator_t iterator);
// Terminate callback (refCon: the record): the open camera's departure closes
// it and ends the run loop; other devices' departures are ignored.
void BulkTestDeviceRemoved(void* refCon, io_iterator_t iterator);
// Device task: stops the interrupt reads, empties the event queues, aborts a
// running command and closes the camera. Does nothing more when called again.
void RemoveDevice(MyDeviceTaskParam_Ptr record);
// Host's thread: asks the device task to close the camera and end; the task
// closes it as its run loop ends. Nothing for NULL.
void EndInterfaceProc(MyDeviceTaskParam_Ptr record);

void SetThisRunLoop();
// Stops and clears gThisRunLoop when set, then aborts intf's interrupt pipe.
void StopThisRunLoop(IOUSBInterfaceInterface183** intf);
void AddRunLoopSourceToThisRunLoop(CFRunLoopSourceRef source);

// --- Opening and closing a compact camera (DeviceOpening.cpp) ---------------

// Selects the first configuration: 0; -1 when the device describes none;
// otherwise the failure of the selection (kIOReturnNoDevice once it left).
IOReturn ConfigureAnchorDevice(IOUSBDeviceInterface** dev);
// Opens the first interface with its event source on gThisRunLoop and stores
// it in the record: 0, or a failure. The watcher tells the creator once the
// interrupt reads run.
IOReturn FindInterfaces(IOUSBDeviceInterface** dev, MyDeviceTaskParam_Ptr record);
void AbortInterruptIn(IOUSBInterfaceInterface183** intf);
// Close and release the handle; nothing for NULL.
void TerminateThisInterface(IOUSBInterfaceInterface183** intf);
void TerminateThisDevice(IOUSBDeviceInterface** dev);
// Vendor request 0xA0 (host to device) writing count bytes at anchorAddress.
IOReturn AnchorWrite(IOUSBDeviceInterface** dev, UInt16 anchorAddress, UInt16 count, UInt8 writeBuffer[]);
// Prints the interface's pipes and resets each; the last status.
IOReturn CheckPipeOfInterface(IOUSBInterfaceInterface183** intf);

// --- Interrupt reads (InterruptReads.cpp) ------------------------------------
// The names speak of a run-loop timer, but none is ever made: each interrupt
// read is armed directly, the first by StartThisRunLoopTimer, every next one
// by the completion of the one before.

// Makes no timer: sets gThisRunLoopTimer to NULL.
void CreateThisRunLoopTimer();
// Starts the chain of interrupt reads: sets InterruptIsRunning and arms the
// first read.
void StartThisRunLoopTimer();
// Ends the chain: clears InterruptIsRunning, so no completion arms another
// read; the pending read ends with the interface (intf is not used).
void StopThisRunLoopTimer(IOUSBInterfaceInterface183** intf);
// No timer's callback: arms one interrupt read into a free event buffer
// (timer and info are not used; callers pass NULL).
void MyCFRunLoopTimerCallBack(CFRunLoopTimerRef timer, void* info);
// refCon: the buffer; arg0: the byte count.
void InterruptReadCompletion(void* refCon, IOReturn result, void* arg0);

}  // namespace camlink
