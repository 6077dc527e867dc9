#include "sim/common/BusCamera.h"

namespace sim::common {

using platform::usb::TransferType;

platform::usb::DeviceDescriptor describeCameraDevice(const CameraDeviceShape& shape) {
  platform::usb::InterfaceDescriptor interface;
  interface.interfaceClass = shape.interfaceClass;
  interface.interfaceSubClass = shape.interfaceSubClass;
  interface.interfaceProtocol = shape.interfaceProtocol;
  interface.endpoints = {
      {shape.bulkInEndpoint, TransferType::bulk, shape.bulkMaxPacketBytes, 0},
      {shape.bulkOutEndpoint, TransferType::bulk, shape.bulkMaxPacketBytes, 0},
      {shape.interruptInEndpoint, TransferType::interrupt, shape.interruptMaxPacketBytes,
       shape.interruptIntervalMilliseconds},
  };
  platform::usb::ConfigurationDescriptor configuration;
  configuration.interfaces = {interface};
  platform::usb::DeviceDescriptor device;
  device.vendorId = shape.vendorId;
  device.productId = shape.productId;
  device.product = shape.product;
  device.manufacturer = shape.manufacturer;
  device.configurations = {configuration};
  return device;
}

BusCamera::BusCamera(const CameraDeviceShape& shape) : descriptor_(describeCameraDevice(shape)), link_(*this) {}

platform::usb::Reply BusCamera::control(const platform::usb::SetupPacket& setup,
                                        std::span<const std::uint8_t> outData) {
  return engine_->control(setup, outData);
}

platform::usb::Reply BusCamera::dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) {
  return engine_->dataOut(endpoint, data);
}

void BusCamera::unplugged() { engine_->disconnected(); }

void BusCamera::configurationSelected(std::uint8_t /*value*/) {
  if (unplugAtConfiguration_.exchange(false)) unplugSelf();
}

void BusCamera::readStarted(std::uint8_t endpoint, std::size_t length) {
  if (readWatcher_) {
    std::lock_guard<std::mutex> oneAtATime(readWatcherLock_);
    readWatcher_();
  }
  engine_->readStarted(endpoint, length);
}

void BusCamera::transfersAborted(std::uint8_t endpoint) { engine_->transfersAborted(endpoint); }

void BusCamera::endpointHaltChanged(std::uint8_t endpoint, bool halted) {
  engine_->endpointHaltChanged(endpoint, halted);
}

void BusCamera::BusLink::queueIn(std::uint8_t endpoint, platform::usb::InBytes data,
                                 platform::clock::Nanoseconds delay) {
  device_.queueIn(endpoint, std::move(data), delay);
}

void BusCamera::BusLink::clearIn(std::uint8_t endpoint) { device_.clearIn(endpoint); }

void BusCamera::BusLink::haltEndpoint(std::uint8_t endpoint) { device_.haltEndpoint(endpoint); }

void BusCamera::BusLink::unplugSelf() { device_.unplugSelf(); }

}  // namespace sim::common
