#include "sim/compact/VirtualCompactCamera.h"

namespace sim::compact {
namespace {

using platform::usb::TransferType;

platform::usb::DeviceDescriptor describe(const CameraModel& model) {
  platform::usb::InterfaceDescriptor interface;
  interface.endpoints = {
      {kBulkInEndpoint, TransferType::bulk, kBulkMaxPacketBytes, 0},
      {kBulkOutEndpoint, TransferType::bulk, kBulkMaxPacketBytes, 0},
      {kInterruptInEndpoint, TransferType::interrupt, kInterruptMaxPacketBytes, kInterruptIntervalMilliseconds},
  };
  platform::usb::ConfigurationDescriptor configuration;
  configuration.interfaces = {interface};
  platform::usb::DeviceDescriptor device;
  device.vendorId = model.vendorId;
  device.productId = model.productId;
  device.product = model.productName;
  device.manufacturer = model.manufacturer;
  device.configurations = {configuration};
  return device;
}

}  // namespace

VirtualCompactCamera::VirtualCompactCamera(CameraModel model)
    : descriptor_(describe(model)), link_(*this), camera_(std::move(model), link_) {}

platform::usb::Reply VirtualCompactCamera::control(const platform::usb::SetupPacket& setup,
                                                   std::span<const std::uint8_t> outData) {
  return camera_.control(setup, outData);
}

platform::usb::Reply VirtualCompactCamera::dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) {
  return camera_.dataOut(endpoint, data);
}

void VirtualCompactCamera::unplugged() { camera_.disconnected(); }

void VirtualCompactCamera::readStarted(std::uint8_t endpoint, std::size_t length) {
  camera_.readStarted(endpoint, length);
}

void VirtualCompactCamera::transfersAborted(std::uint8_t endpoint) { camera_.transfersAborted(endpoint); }

void VirtualCompactCamera::BusLink::queueIn(std::uint8_t endpoint, std::vector<std::uint8_t> data,
                                            platform::clock::Nanoseconds delay) {
  device_.queueIn(endpoint, std::move(data), delay);
}

void VirtualCompactCamera::BusLink::clearIn(std::uint8_t endpoint) { device_.clearIn(endpoint); }

void VirtualCompactCamera::BusLink::haltEndpoint(std::uint8_t endpoint) { device_.haltEndpoint(endpoint); }

void VirtualCompactCamera::BusLink::unplugSelf() { device_.unplugSelf(); }

}  // namespace sim::compact
