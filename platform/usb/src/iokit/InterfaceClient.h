// The interface object behind an IOUSBInterfaceInterface** handle: a caller's
// view of one interface service, its pipes (while open) and the event source
// on which its asynchronous transfers complete.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "ComObject.h"
#include "IOKit/usb/IOUSBLib.h"
#include "InterfaceService.h"
#include "Pipe.h"
#include "RunLoopMailbox.h"

namespace platform::usb {

class InterfaceClient final : public ComObject<InterfaceClient, IOUSBInterfaceInterface> {
 public:
  explicit InterfaceClient(std::shared_ptr<InterfaceService> service);
  // Closes the interface when this object has it open, then waits for its
  // queued transfers to end.
  ~InterfaceClient() override;

 private:
  static HRESULT queryInterface(void* self, REFIID iid, LPVOID* ppv);
  static IOReturn createAsyncEventSource(void* self, CFRunLoopSourceRef* source);
  static IOReturn open(void* self);
  static IOReturn close(void* self);
  static IOReturn getInterfaceClass(void* self, UInt8* interfaceClass);
  static IOReturn getInterfaceSubClass(void* self, UInt8* interfaceSubClass);
  static IOReturn getDeviceVendor(void* self, UInt16* vendor);
  static IOReturn getDeviceProduct(void* self, UInt16* product);
  static IOReturn getLocationId(void* self, UInt32* locationId);
  static IOReturn getDevice(void* self, io_service_t* device);
  static IOReturn getNumEndpoints(void* self, UInt8* count);
  static IOReturn getPipeProperties(void* self, UInt8 pipeRef, UInt8* direction, UInt8* number, UInt8* transferType,
                                    UInt16* maxPacketSize, UInt8* interval);
  static IOReturn getPipeStatus(void* self, UInt8 pipeRef);
  static IOReturn abortPipe(void* self, UInt8 pipeRef);
  static IOReturn clearPipeStall(void* self, UInt8 pipeRef);
  static IOReturn clearPipeStallBothEnds(void* self, UInt8 pipeRef);
  static IOReturn controlRequest(void* self, UInt8 pipeRef, IOUSBDevRequest* request);
  static IOReturn controlRequestTO(void* self, UInt8 pipeRef, IOUSBDevRequestTO* request);
  static IOReturn readPipe(void* self, UInt8 pipeRef, void* buffer, UInt32* size);
  static IOReturn writePipe(void* self, UInt8 pipeRef, void* buffer, UInt32 size);
  static IOReturn readPipeTO(void* self, UInt8 pipeRef, void* buffer, UInt32* size, UInt32 noDataTimeout,
                             UInt32 completionTimeout);
  static IOReturn writePipeTO(void* self, UInt8 pipeRef, void* buffer, UInt32 size, UInt32 noDataTimeout,
                              UInt32 completionTimeout);
  static IOReturn readPipeAsync(void* self, UInt8 pipeRef, void* buffer, UInt32 size, IOAsyncCallback1 callback,
                                void* refcon);
  static IOReturn writePipeAsync(void* self, UInt8 pipeRef, void* buffer, UInt32 size, IOAsyncCallback1 callback,
                                 void* refcon);

  bool isOpen() const { return service_->exclusive().isOpenBy(this); }
  // Pipe `pipeRef` (from 1) of the open interface; kIOReturnSuccess or why not.
  IOReturn findPipe(UInt8 pipeRef, Pipe*& pipe) const;
  // The pipe for a data transfer in the direction `in` with `size` bytes at `buffer`.
  IOReturn findDataPipe(UInt8 pipeRef, bool in, const void* buffer, UInt32 size, Pipe*& pipe) const;
  IOReturn syncTransfer(UInt8 pipeRef, bool in, void* buffer, UInt32* size, Timeouts timeouts);
  IOReturn asyncTransfer(UInt8 pipeRef, bool in, void* buffer, UInt32 size, IOAsyncCallback1 callback, void* refcon);
  template <class Request>
  IOReturn control(UInt8 pipeRef, Request* request, Timeouts timeouts) const;

  static IOUSBInterfaceInterface table_;
  const std::shared_ptr<InterfaceService> service_;
  const std::vector<std::unique_ptr<Pipe>> pipes_;  // pipe reference n at index n - 1
  // Orders queued transfers against close, so that a close aborts every
  // transfer queued before it.
  std::mutex mutex_;
  std::shared_ptr<RunLoopMailbox> mailbox_;  // guarded by mutex_; made on demand
};

}  // namespace platform::usb
