/*
 * VirtualBus is one process-wide instance whose plug, unplug and count calls all forward to the
 * VirtualBackend instance. Plugging hands over the device together with its link, so unplugging
 * later needs only that link.
 */
#include "VirtualBackend.h"
#include "platform/usb/VirtualDevice.h"

namespace platform::usb {

VirtualBus& VirtualBus::instance() {
  static VirtualBus bus;
  return bus;
}

std::uint32_t VirtualBus::plug(std::shared_ptr<VirtualDevice> device, unsigned port) {
  // A null device is refused with 0.
  if (!device) return 0;
  std::shared_ptr<DeviceLink> link = device->link_;
  return VirtualBackend::instance().plug(std::move(device), link, port);
}

bool VirtualBus::unplug(VirtualDevice& device) { return VirtualBackend::instance().unplug(*device.link_); }

void VirtualBus::unplugAll() { VirtualBackend::instance().unplugAll(); }

std::size_t VirtualBus::pluggedCount() const { return VirtualBackend::instance().pluggedCount(); }

Bus& activeBus() { return VirtualBackend::instance(); }

}  // namespace platform::usb
