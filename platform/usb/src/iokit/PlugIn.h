// The plug-in that IOCreatePlugInInterfaceForService makes for a service: it
// answers QueryInterface with a new device or interface object for it.
#pragma once

#include <memory>

#include "ComObject.h"
#include "IOKit/IOCFPlugIn.h"
#include "RegistryEntry.h"

namespace platform::usb {

class PlugIn final : public ComObject<PlugIn, IOCFPlugInInterface> {
 public:
  // `service` is a DeviceService or an InterfaceService.
  explicit PlugIn(std::shared_ptr<RegistryEntry> service);

 private:
  static HRESULT queryInterface(void* self, REFIID iid, LPVOID* ppv);

  static IOCFPlugInInterface table_;
  const std::shared_ptr<RegistryEntry> service_;
};

}  // namespace platform::usb
