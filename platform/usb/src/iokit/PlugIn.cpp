/*
 * Makes the plug-in objects that hand out USB device and interface objects:
 * IOCreatePlugInInterfaceForService checks the service number, the requested types and that the
 * service has not terminated, then wraps it in a PlugIn whose QueryInterface creates a
 * DeviceClient or InterfaceClient to match the service's type. IODestroyPlugInInterface drops the
 * caller's reference through the table's Release.
 */
#include "PlugIn.h"

#include "DeviceClient.h"
#include "DeviceService.h"
#include "IOKit/usb/IOUSBLib.h"
#include "InterfaceClient.h"
#include "InterfaceService.h"
#include "ObjectTable.h"
#include "Uuids.h"

namespace platform::usb {

namespace {

constexpr UInt16 kPlugInVersion = 1;
constexpr UInt16 kPlugInRevision = 0;

}  // namespace

IOCFPlugInInterface PlugIn::table_{
    ._reserved = nullptr,
    .QueryInterface = &PlugIn::queryInterface,
    .AddRef = &PlugIn::addRef,
    .Release = &PlugIn::release,
    .version = kPlugInVersion,
    .revision = kPlugInRevision,
};

PlugIn::PlugIn(std::shared_ptr<RegistryEntry> service) : ComObject(&table_), service_(std::move(service)) {}

HRESULT PlugIn::queryInterface(void* self, REFIID iid, LPVOID* ppv) {
  PlugIn* plugIn = from(self);
  if (!plugIn || !ppv) return E_NOINTERFACE;
  *ppv = nullptr;
  // Asking for the plug-in interface returns this object with one more reference; every other
  // answer is a new client object, and a device UUID on an interface service, or the reverse,
  // falls through to E_NOINTERFACE.
  if (isUuid(iid, kIOCFPlugInInterfaceID)) {
    addRef(self);
    *ppv = self;
  } else if (auto device = std::dynamic_pointer_cast<DeviceService>(plugIn->service_);
             device && (isUuid(iid, kIOUSBDeviceInterfaceID) || isUuid(iid, kIOUSBDeviceInterfaceID182))) {
    *ppv = (new DeviceClient(device))->handle();
  } else if (auto interface = std::dynamic_pointer_cast<InterfaceService>(plugIn->service_);
             interface && (isUuid(iid, kIOUSBInterfaceInterfaceID) || isUuid(iid, kIOUSBInterfaceInterfaceID183))) {
    *ppv = (new InterfaceClient(interface))->handle();
  }
  return *ppv ? S_OK : E_NOINTERFACE;
}

}  // namespace platform::usb

kern_return_t IOCreatePlugInInterfaceForService(io_service_t service, CFUUIDRef pluginType, CFUUIDRef interfaceType,
                                                IOCFPlugInInterface*** theInterface, SInt32* theScore) {
  using namespace platform::usb;
  if (!theInterface) return kIOReturnBadArgument;
  *theInterface = nullptr;
  // findAs gives null both for an unknown number and for one naming an object that is not a
  // registry entry; both are reported as a bad argument.
  auto entry = ObjectTable::instance().findAs<RegistryEntry>(service);
  if (!entry || !pluginType || !interfaceType) return kIOReturnBadArgument;
  if (!isUuid(*interfaceType, kIOCFPlugInInterfaceID)) return kIOReturnUnsupported;
  bool fits =
      (isUuid(*pluginType, kIOUSBDeviceUserClientTypeID) && std::dynamic_pointer_cast<DeviceService>(entry)) ||
      (isUuid(*pluginType, kIOUSBInterfaceUserClientTypeID) && std::dynamic_pointer_cast<InterfaceService>(entry));
  if (!fits) return kIOReturnUnsupported;
  // Termination is checked only after the types fit, so a wrong type on a terminated service
  // reports unsupported.
  if (entry->isTerminated()) return kIOReturnNoDevice;
  if (theScore) *theScore = 0;
  *theInterface = (new PlugIn(entry))->handle();
  return kIOReturnSuccess;
}

kern_return_t IODestroyPlugInInterface(IOCFPlugInInterface** interface) {
  if (!interface) return kIOReturnBadArgument;
  (*interface)->Release(interface);
  return kIOReturnSuccess;
}
