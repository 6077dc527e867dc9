/*
 * Implements the interface function table as static functions. Each recovers its InterfaceClient
 * from the self handle and acts on the shared InterfaceService. One Pipe is made per endpoint at
 * construction; pipe references 1..n select them in endpoint order, and 0 means the default
 * control pipe. Every call taking a pipe reference requires isOpen(). Async transfers also need
 * the mailbox that createAsyncEventSource makes. mutex_ serializes mailbox creation, close and
 * async submission.
 */
#include "InterfaceClient.h"

#include "../HostTransfers.h"
#include "ControlRequests.h"
#include "DeviceService.h"
#include "IOReturnOf.h"
#include "ObjectTable.h"
#include "Uuids.h"
#include "platform/usb/Types.h"

namespace platform::usb {

namespace {

// The low four bits of an endpoint address hold its number, so address 0x82 is endpoint 2.
constexpr std::uint8_t kEndpointNumberMask = 0x0F;

// Pipes follow the descriptor's endpoint order, which ties pipe reference k to endpoint k-1.
std::vector<std::unique_ptr<Pipe>> makePipes(const InterfaceService& service) {
  std::vector<std::unique_ptr<Pipe>> pipes;
  for (const auto& endpoint : service.descriptor().endpoints)
    pipes.push_back(std::make_unique<Pipe>(service.sharedDeviceInfo(), endpoint));
  return pipes;
}

UInt8 directionOf(const EndpointDescriptor& endpoint) {
  return (endpoint.address & kEndpointDirectionIn) != 0 ? kUSBIn : kUSBOut;
}

}  // namespace

// ResetPipe shares clearPipeStall, so it clears only the host-side stall. Open and OpenSeize share
// one function, so seizing never takes another client's open.
IOUSBInterfaceInterface InterfaceClient::table_{
    ._reserved = nullptr,
    .QueryInterface = &InterfaceClient::queryInterface,
    .AddRef = &InterfaceClient::addRef,
    .Release = &InterfaceClient::release,
    .CreateInterfaceAsyncEventSource = &InterfaceClient::createAsyncEventSource,
    .USBInterfaceOpen = &InterfaceClient::open,
    .USBInterfaceOpenSeize = &InterfaceClient::open,
    .USBInterfaceClose = &InterfaceClient::close,
    .GetInterfaceClass = &InterfaceClient::getInterfaceClass,
    .GetInterfaceSubClass = &InterfaceClient::getInterfaceSubClass,
    .GetDeviceVendor = &InterfaceClient::getDeviceVendor,
    .GetDeviceProduct = &InterfaceClient::getDeviceProduct,
    .GetLocationID = &InterfaceClient::getLocationId,
    .GetDevice = &InterfaceClient::getDevice,
    .GetNumEndpoints = &InterfaceClient::getNumEndpoints,
    .GetPipeProperties = &InterfaceClient::getPipeProperties,
    .GetPipeStatus = &InterfaceClient::getPipeStatus,
    .AbortPipe = &InterfaceClient::abortPipe,
    .ResetPipe = &InterfaceClient::clearPipeStall,
    .ClearPipeStall = &InterfaceClient::clearPipeStall,
    .ClearPipeStallBothEnds = &InterfaceClient::clearPipeStallBothEnds,
    .ControlRequest = &InterfaceClient::controlRequest,
    .ControlRequestTO = &InterfaceClient::controlRequestTO,
    .ReadPipe = &InterfaceClient::readPipe,
    .WritePipe = &InterfaceClient::writePipe,
    .ReadPipeTO = &InterfaceClient::readPipeTO,
    .WritePipeTO = &InterfaceClient::writePipeTO,
    .ReadPipeAsync = &InterfaceClient::readPipeAsync,
    .WritePipeAsync = &InterfaceClient::writePipeAsync,
};

// makePipes reads service_, so service_ must already be initialized when pipes_ is built.
InterfaceClient::InterfaceClient(std::shared_ptr<InterfaceService> service)
    : ComObject(&table_), service_(std::move(service)), pipes_(makePipes(*service_)) {}

// Closing through the table function aborts this client's pipes and frees the open. When the
// client is not open, the not-open result is ignored.
InterfaceClient::~InterfaceClient() { close(handle()); }

HRESULT InterfaceClient::queryInterface(void* self, REFIID iid, LPVOID* ppv) {
  if (!from(self) || !ppv) return E_NOINTERFACE;
  // Either interface ID returns this same object with one more reference, which the caller must
  // release.
  if (isUuid(iid, kIOUSBInterfaceInterfaceID) || isUuid(iid, kIOUSBInterfaceInterfaceID183)) {
    addRef(self);
    *ppv = self;
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

IOReturn InterfaceClient::createAsyncEventSource(void* self, CFRunLoopSourceRef* source) {
  InterfaceClient* interface = from(self);
  if (!interface || !source) return kIOReturnBadArgument;
  std::lock_guard lock(interface->mutex_);
  // The mailbox is made once and reused, so repeated calls return the same source. Async
  // submissions carry this mailbox for their completions.
  if (!interface->mailbox_) interface->mailbox_ = std::make_shared<RunLoopMailbox>();
  *source = interface->mailbox_->source();
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::open(void* self) {
  InterfaceClient* interface = from(self);
  if (!interface) return kIOReturnBadArgument;
  // A terminated interface cannot be opened. An open held by any client, this one included,
  // reports exclusive access.
  if (interface->service_->isTerminated()) return kIOReturnNoDevice;
  return interface->service_->exclusive().open(interface) ? kIOReturnSuccess : kIOReturnExclusiveAccess;
}

IOReturn InterfaceClient::close(void* self) {
  InterfaceClient* interface = from(self);
  if (!interface) return kIOReturnBadArgument;
  // Holding mutex_ keeps asyncTransfer from submitting between the release of the open and the
  // aborts.
  std::lock_guard lock(interface->mutex_);
  if (!interface->service_->exclusive().close(interface)) return kIOReturnNotOpen;
  // This ends the client's outstanding pipe transfers once it gives up the open.
  for (const auto& pipe : interface->pipes_) pipe->abort();
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::getInterfaceClass(void* self, UInt8* interfaceClass) {
  InterfaceClient* interface = from(self);
  if (!interface || !interfaceClass) return kIOReturnBadArgument;
  *interfaceClass = interface->service_->descriptor().interfaceClass;
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::getInterfaceSubClass(void* self, UInt8* interfaceSubClass) {
  InterfaceClient* interface = from(self);
  if (!interface || !interfaceSubClass) return kIOReturnBadArgument;
  *interfaceSubClass = interface->service_->descriptor().interfaceSubClass;
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::getDeviceVendor(void* self, UInt16* vendor) {
  InterfaceClient* interface = from(self);
  if (!interface || !vendor) return kIOReturnBadArgument;
  *vendor = interface->service_->deviceInfo().descriptor.vendorId;
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::getDeviceProduct(void* self, UInt16* product) {
  InterfaceClient* interface = from(self);
  if (!interface || !product) return kIOReturnBadArgument;
  *product = interface->service_->deviceInfo().descriptor.productId;
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::getLocationId(void* self, UInt32* locationId) {
  InterfaceClient* interface = from(self);
  if (!interface || !locationId) return kIOReturnBadArgument;
  *locationId = interface->service_->deviceInfo().locationId;
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::getDevice(void* self, io_service_t* device) {
  InterfaceClient* interface = from(self);
  if (!interface || !device) return kIOReturnBadArgument;
  std::shared_ptr<DeviceService> service = interface->service_->device();
  // device() can yield null, which is reported as no device.
  if (!service) return kIOReturnNoDevice;
  *device = ObjectTable::instance().add(service);
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::getNumEndpoints(void* self, UInt8* count) {
  InterfaceClient* interface = from(self);
  if (!interface || !count) return kIOReturnBadArgument;
  *count = UInt8(interface->pipes_.size());
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::findPipe(UInt8 pipeRef, Pipe*& pipe) const {
  // The open check comes first, so a closed client gets not open even for a bad reference.
  if (!isOpen()) return kIOReturnNotOpen;
  // References are one-based. With three endpoints, 1 to 3 select pipes_[0] to pipes_[2], while 0
  // or 4 give unknown pipe.
  if (pipeRef == 0 || pipeRef > pipes_.size()) return kIOUSBUnknownPipeErr;
  pipe = pipes_[pipeRef - 1].get();
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::getPipeProperties(void* self, UInt8 pipeRef, UInt8* direction, UInt8* number,
                                            UInt8* transferType, UInt16* maxPacketSize, UInt8* interval) {
  InterfaceClient* interface = from(self);
  if (!interface || !direction || !number || !transferType || !maxPacketSize || !interval) return kIOReturnBadArgument;
  Pipe* pipe = nullptr;
  if (IOReturn status = interface->findPipe(pipeRef, pipe); status != kIOReturnSuccess) return status;
  const EndpointDescriptor& endpoint = pipe->endpoint();
  *direction = directionOf(endpoint);
  *number = endpoint.address & kEndpointNumberMask;
  *transferType = UInt8(endpoint.type);
  *maxPacketSize = endpoint.maxPacketSize;
  *interval = endpoint.interval;
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::getPipeStatus(void* self, UInt8 pipeRef) {
  InterfaceClient* interface = from(self);
  if (!interface) return kIOReturnBadArgument;
  Pipe* pipe = nullptr;
  if (IOReturn status = interface->findPipe(pipeRef, pipe); status != kIOReturnSuccess) return status;
  // Reports only the stall flag the pipe keeps on the host side; no request goes to the device.
  return pipe->hostStalled() ? kIOUSBPipeStalled : kIOReturnSuccess;
}

IOReturn InterfaceClient::abortPipe(void* self, UInt8 pipeRef) {
  InterfaceClient* interface = from(self);
  if (!interface) return kIOReturnBadArgument;
  // Reference 0 has no Pipe object, so the default control endpoint 0 is aborted on the bus by
  // device id.
  if (pipeRef == 0) {
    if (!interface->isOpen()) return kIOReturnNotOpen;
    activeBus().abort(interface->service_->deviceInfo().id, 0);
    return kIOReturnSuccess;
  }
  Pipe* pipe = nullptr;
  if (IOReturn status = interface->findPipe(pipeRef, pipe); status != kIOReturnSuccess) return status;
  pipe->abort();
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::clearPipeStall(void* self, UInt8 pipeRef) {
  InterfaceClient* interface = from(self);
  if (!interface) return kIOReturnBadArgument;
  Pipe* pipe = nullptr;
  if (IOReturn status = interface->findPipe(pipeRef, pipe); status != kIOReturnSuccess) return status;
  // Only the host's flag is cleared; any halt on the device endpoint remains.
  pipe->clearHostStall();
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::clearPipeStallBothEnds(void* self, UInt8 pipeRef) {
  InterfaceClient* interface = from(self);
  if (!interface) return kIOReturnBadArgument;
  Pipe* pipe = nullptr;
  if (IOReturn status = interface->findPipe(pipeRef, pipe); status != kIOReturnSuccess) return status;
  // The host side stays cleared even if the CLEAR_FEATURE request below fails.
  pipe->clearHostStall();
  // A standard endpoint CLEAR_FEATURE(ENDPOINT_HALT) carries the full endpoint address, direction
  // bit included, in wIndex.
  SetupPacket clearHalt{kRequestTypeStandard | kRecipientEndpoint, kClearFeatureRequest, kEndpointHaltFeature,
                        pipe->endpoint().address, 0};
  return ioReturnOf(controlTransfer(interface->service_->deviceInfo(), clearHalt, {}, kDefaultControlTimeouts).status);
}

template <class Request>
IOReturn InterfaceClient::control(UInt8 pipeRef, Request* request, Timeouts timeouts) const {
  if (!request) return kIOReturnBadArgument;
  if (!isOpen()) return kIOReturnNotOpen;
  // Control requests run only on pipe 0, so any other reference, even a valid data pipe, is
  // unknown.
  if (pipeRef != 0) return kIOUSBUnknownPipeErr;
  return runControlRequest(service_->deviceInfo(), *request, timeouts);
}

IOReturn InterfaceClient::controlRequest(void* self, UInt8 pipeRef, IOUSBDevRequest* request) {
  InterfaceClient* interface = from(self);
  // A null request is caught inside control.
  return interface ? interface->control(pipeRef, request, kDefaultControlTimeouts) : kIOReturnBadArgument;
}

IOReturn InterfaceClient::controlRequestTO(void* self, UInt8 pipeRef, IOUSBDevRequestTO* request) {
  InterfaceClient* interface = from(self);
  // The request is checked here because its time-outs are read before control runs.
  if (!interface || !request) return kIOReturnBadArgument;
  return interface->control(pipeRef, request, Timeouts{request->noDataTimeout, request->completionTimeout});
}

IOReturn InterfaceClient::findDataPipe(UInt8 pipeRef, bool in, const void* buffer, UInt32 size, Pipe*& pipe) const {
  // A null buffer is allowed only for zero-length transfers.
  if (size > 0 && !buffer) return kIOReturnBadArgument;
  if (IOReturn status = findPipe(pipeRef, pipe); status != kIOReturnSuccess) return status;
  // Reading an OUT pipe or writing an IN pipe is a bad argument.
  return pipe->isIn() == in ? kIOReturnSuccess : kIOReturnBadArgument;
}

IOReturn InterfaceClient::syncTransfer(UInt8 pipeRef, bool in, void* buffer, UInt32* size, Timeouts timeouts) {
  Pipe* pipe = nullptr;
  if (IOReturn status = findDataPipe(pipeRef, in, buffer, *size, pipe); status != kIOReturnSuccess) {
    // A failed read reports zero bytes, while a write leaves its local size copy untouched.
    if (in) *size = 0;
    return status;
  }
  std::size_t moved = 0;
  IOReturn status = pipe->transfer(std::span(static_cast<std::uint8_t*>(buffer), *size), timeouts, moved);
  // Only reads report the moved count back; writes pass a copy of size, so the caller sees no
  // count.
  if (in) *size = UInt32(moved);
  return status;
}

IOReturn InterfaceClient::asyncTransfer(UInt8 pipeRef, bool in, void* buffer, UInt32 size, IOAsyncCallback1 callback,
                                        void* refcon) {
  // The lock is held through lookup and submit, so close cannot abort the pipes in between.
  std::lock_guard lock(mutex_);
  Pipe* pipe = nullptr;
  if (IOReturn status = findDataPipe(pipeRef, in, buffer, size, pipe); status != kIOReturnSuccess) return status;
  // createAsyncEventSource must have run first, or completions would have no mailbox to be
  // delivered to.
  if (!mailbox_) return kIOUSBNoAsyncPortErr;
  if (service_->isTerminated()) return kIOReturnNoDevice;
  // The request holds a span over the caller's buffer, not a copy of it.
  pipe->submit(Pipe::AsyncRequest{std::span(static_cast<std::uint8_t*>(buffer), size), callback, refcon, mailbox_});
  return kIOReturnSuccess;
}

IOReturn InterfaceClient::readPipe(void* self, UInt8 pipeRef, void* buffer, UInt32* size) {
  InterfaceClient* interface = from(self);
  if (!interface || !size) return kIOReturnBadArgument;
  return interface->syncTransfer(pipeRef, true, buffer, size, Timeouts{});
}

IOReturn InterfaceClient::writePipe(void* self, UInt8 pipeRef, void* buffer, UInt32 size) {
  InterfaceClient* interface = from(self);
  if (!interface) return kIOReturnBadArgument;
  // size is a by-value parameter whose address is lent to syncTransfer, which never writes back
  // for writes.
  return interface->syncTransfer(pipeRef, false, buffer, &size, Timeouts{});
}

IOReturn InterfaceClient::readPipeTO(void* self, UInt8 pipeRef, void* buffer, UInt32* size, UInt32 noDataTimeout,
                                     UInt32 completionTimeout) {
  InterfaceClient* interface = from(self);
  if (!interface || !size) return kIOReturnBadArgument;
  return interface->syncTransfer(pipeRef, true, buffer, size, Timeouts{noDataTimeout, completionTimeout});
}

IOReturn InterfaceClient::writePipeTO(void* self, UInt8 pipeRef, void* buffer, UInt32 size, UInt32 noDataTimeout,
                                      UInt32 completionTimeout) {
  InterfaceClient* interface = from(self);
  if (!interface) return kIOReturnBadArgument;
  return interface->syncTransfer(pipeRef, false, buffer, &size, Timeouts{noDataTimeout, completionTimeout});
}

IOReturn InterfaceClient::readPipeAsync(void* self, UInt8 pipeRef, void* buffer, UInt32 size, IOAsyncCallback1 callback,
                                        void* refcon) {
  InterfaceClient* interface = from(self);
  // Pipe, buffer, mailbox and termination checks all happen in asyncTransfer, under the mutex.
  return interface ? interface->asyncTransfer(pipeRef, true, buffer, size, callback, refcon) : kIOReturnBadArgument;
}

IOReturn InterfaceClient::writePipeAsync(void* self, UInt8 pipeRef, void* buffer, UInt32 size,
                                         IOAsyncCallback1 callback, void* refcon) {
  InterfaceClient* interface = from(self);
  return interface ? interface->asyncTransfer(pipeRef, false, buffer, size, callback, refcon) : kIOReturnBadArgument;
}

}  // namespace platform::usb
