/*
 * Each VirtualDevice owns a DeviceLink from construction, and the link yields the attached
 * counterpart only while the device is plugged. Queueing input, clearing input and halting
 * endpoints all go to that counterpart. With nothing attached they do nothing, and queueIn returns
 * false. unplugSelf detaches through the bus instance.
 */
#include "platform/usb/VirtualDevice.h"

#include "AttachedDevice.h"
#include "DeviceLink.h"

namespace platform::usb {

VirtualDevice::VirtualDevice() : link_(std::make_shared<DeviceLink>()) {}

VirtualDevice::~VirtualDevice() = default;

bool VirtualDevice::isPlugged() const { return link_->attached() != nullptr; }

bool VirtualDevice::queueIn(std::uint8_t endpoint, InBytes data, clock::Nanoseconds delay) {
  std::shared_ptr<AttachedDevice> attached = link_->attached();
  return attached && attached->queueIn(endpoint, std::move(data), delay);
}

void VirtualDevice::clearIn(std::uint8_t endpoint) {
  if (std::shared_ptr<AttachedDevice> attached = link_->attached()) attached->clearIn(endpoint);
}

void VirtualDevice::haltEndpoint(std::uint8_t endpoint) {
  if (std::shared_ptr<AttachedDevice> attached = link_->attached()) attached->halt(endpoint);
}

void VirtualDevice::unplugSelf() { VirtualBus::instance().unplug(*this); }

}  // namespace platform::usb
