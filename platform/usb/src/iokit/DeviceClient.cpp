/*
 * Implements the device function table as static functions. Each recovers its DeviceClient from
 * the self handle and reads or acts on the shared DeviceService. Configuration descriptors are
 * encoded once in the constructor, so the pointers GetConfigurationDescriptorPtr returns last
 * until the final Release. Opening claims the service's ExclusiveOpen with this object as owner.
 * SetConfiguration needs that claim; the getters, interface iteration and device requests do not.
 */
#include "DeviceClient.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "../DescriptorEncoding.h"
#include "../HostTransfers.h"
#include "ControlRequests.h"
#include "IOReturnOf.h"
#include "InterfaceService.h"
#include "ListIterator.h"
#include "ObjectTable.h"
#include "Uuids.h"
#include "platform/usb/Types.h"

namespace platform::usb {

namespace {

// Whether a find-request field accepts `value`.
bool accepts(UInt16 wanted, std::uint8_t value) { return wanted == kIOUSBFindInterfaceDontCare || wanted == value; }

}  // namespace

// Open and OpenSeize share one function, so seizing also fails while another client holds the
// device.
IOUSBDeviceInterface DeviceClient::table_{
    ._reserved = nullptr,
    .QueryInterface = &DeviceClient::queryInterface,
    .AddRef = &DeviceClient::addRef,
    .Release = &DeviceClient::release,
    .USBDeviceOpen = &DeviceClient::open,
    .USBDeviceOpenSeize = &DeviceClient::open,
    .USBDeviceClose = &DeviceClient::close,
    .GetDeviceVendor = &DeviceClient::getVendor,
    .GetDeviceProduct = &DeviceClient::getProduct,
    .GetLocationID = &DeviceClient::getLocationId,
    .GetNumberOfConfigurations = &DeviceClient::getNumberOfConfigurations,
    .GetConfigurationDescriptorPtr = &DeviceClient::getConfigurationDescriptor,
    .SetConfiguration = &DeviceClient::setConfiguration,
    .CreateInterfaceIterator = &DeviceClient::createInterfaceIterator,
    .DeviceRequest = &DeviceClient::deviceRequest,
    .DeviceRequestTO = &DeviceClient::deviceRequestTO,
};

// Configurations are encoded in descriptor order, so index i in getConfigurationDescriptor is the
// i-th configuration.
DeviceClient::DeviceClient(std::shared_ptr<DeviceService> service) : ComObject(&table_), service_(std::move(service)) {
  for (const auto& configuration : service_->info().descriptor.configurations) {
    std::vector<std::uint8_t> bytes = encodeConfigurationDescriptor(configuration);
    // The header is handed out as a record: begin its life over its own bytes.
    std::array<std::uint8_t, sizeof(IOUSBConfigurationDescriptor)> head;
    // The header bytes are saved before placement new because starting an object's life leaves its
    // storage indeterminate. Copying them back restores the encoded values.
    std::copy_n(bytes.begin(), head.size(), head.begin());
    auto* header = new (bytes.data()) IOUSBConfigurationDescriptor;
    std::memcpy(static_cast<void*>(header), head.data(), head.size());
    // Moving the vector keeps its heap buffer, so the header object stays at the address that is
    // later laundered.
    configurations_.push_back(std::move(bytes));
  }
}

// close clears the claim only when this object owns it, so destroying a client never ends another
// client's open.
DeviceClient::~DeviceClient() { service_->exclusive().close(this); }

// Either device interface ID returns this same object with one more reference, which the caller
// must release.
HRESULT DeviceClient::queryInterface(void* self, REFIID iid, LPVOID* ppv) {
  if (!from(self) || !ppv) return E_NOINTERFACE;
  if (isUuid(iid, kIOUSBDeviceInterfaceID) || isUuid(iid, kIOUSBDeviceInterfaceID182)) {
    addRef(self);
    *ppv = self;
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

IOReturn DeviceClient::open(void* self) {
  DeviceClient* device = from(self);
  if (!device) return kIOReturnBadArgument;
  // A terminated service cannot be opened. An open already held by anyone, this client included,
  // reports exclusive access.
  if (device->service_->isTerminated()) return kIOReturnNoDevice;
  return device->service_->exclusive().open(device) ? kIOReturnSuccess : kIOReturnExclusiveAccess;
}

IOReturn DeviceClient::close(void* self) {
  DeviceClient* device = from(self);
  if (!device) return kIOReturnBadArgument;
  return device->service_->exclusive().close(device) ? kIOReturnSuccess : kIOReturnNotOpen;
}

IOReturn DeviceClient::getVendor(void* self, UInt16* vendor) {
  DeviceClient* device = from(self);
  if (!device || !vendor) return kIOReturnBadArgument;
  *vendor = device->service_->info().descriptor.vendorId;
  return kIOReturnSuccess;
}

IOReturn DeviceClient::getProduct(void* self, UInt16* product) {
  DeviceClient* device = from(self);
  if (!device || !product) return kIOReturnBadArgument;
  *product = device->service_->info().descriptor.productId;
  return kIOReturnSuccess;
}

IOReturn DeviceClient::getLocationId(void* self, UInt32* locationId) {
  DeviceClient* device = from(self);
  if (!device || !locationId) return kIOReturnBadArgument;
  *locationId = device->service_->info().locationId;
  return kIOReturnSuccess;
}

IOReturn DeviceClient::getNumberOfConfigurations(void* self, UInt8* count) {
  DeviceClient* device = from(self);
  if (!device || !count) return kIOReturnBadArgument;
  *count = UInt8(device->configurations_.size());
  return kIOReturnSuccess;
}

IOReturn DeviceClient::getConfigurationDescriptor(void* self, UInt8 index,
                                                  IOUSBConfigurationDescriptorPtr* descriptor) {
  DeviceClient* device = from(self);
  if (!device || !descriptor) return kIOReturnBadArgument;
  // The index is zero-based: with two configurations, index 2 gives kIOUSBConfigNotFound.
  if (index >= device->configurations_.size()) return kIOUSBConfigNotFound;
  *descriptor = std::launder(reinterpret_cast<IOUSBConfigurationDescriptor*>(device->configurations_[index].data()));
  return kIOReturnSuccess;
}

IOReturn DeviceClient::setConfiguration(void* self, UInt8 value) {
  DeviceClient* device = from(self);
  if (!device) return kIOReturnBadArgument;
  // Unlike the getters, changing configuration requires this client to hold the open.
  if (!device->service_->exclusive().isOpenBy(device)) return kIOReturnNotOpen;
  // This is a standard SET_CONFIGURATION to the device, with the value in wValue and no data
  // stage.
  SetupPacket setup{kRequestTypeStandard | kRecipientDevice, kSetConfigurationRequest, value, 0, 0};
  return ioReturnOf(controlTransfer(device->service_->info(), setup, {}, kDefaultControlTimeouts).status);
}

IOReturn DeviceClient::createInterfaceIterator(void* self, IOUSBFindInterfaceRequest* request,
                                               io_iterator_t* iterator) {
  DeviceClient* device = from(self);
  if (!device || !request || !iterator) return kIOReturnBadArgument;
  std::vector<std::shared_ptr<IOObject>> found;
  // Each field matches its own value or the don't-care constant. Only alternate-0 interfaces
  // exist, so asking for alternate setting 1 finds none.
  for (const auto& interface : device->service_->interfaces()) {
    const InterfaceDescriptor& descriptor = interface->descriptor();
    if (accepts(request->bInterfaceClass, descriptor.interfaceClass) &&
        accepts(request->bInterfaceSubClass, descriptor.interfaceSubClass) &&
        accepts(request->bInterfaceProtocol, descriptor.interfaceProtocol) &&
        accepts(request->bAlternateSetting, descriptor.alternateSetting))
      found.push_back(interface);
  }
  *iterator = ObjectTable::instance().add(std::make_shared<ListIterator>(std::move(found)));
  return kIOReturnSuccess;
}

IOReturn DeviceClient::deviceRequest(void* self, IOUSBDevRequest* request) {
  DeviceClient* device = from(self);
  if (!device || !request) return kIOReturnBadArgument;
  // Device requests need no open and use the default time-outs.
  return runControlRequest(device->service_->info(), *request, kDefaultControlTimeouts);
}

IOReturn DeviceClient::deviceRequestTO(void* self, IOUSBDevRequestTO* request) {
  DeviceClient* device = from(self);
  if (!device || !request) return kIOReturnBadArgument;
  return runControlRequest(device->service_->info(), *request,
                           Timeouts{request->noDataTimeout, request->completionTimeout});
}

}  // namespace platform::usb
