#include "sim/compact/VirtualCompactCamera.h"

namespace sim::compact {
namespace {

sim::common::CameraDeviceShape shapeOf(const CameraModel& model) {
  sim::common::CameraDeviceShape shape;
  shape.vendorId = model.vendorId;
  shape.productId = model.productId;
  shape.product = model.productName;
  shape.manufacturer = model.manufacturer;
  shape.bulkInEndpoint = kBulkInEndpoint;
  shape.bulkOutEndpoint = kBulkOutEndpoint;
  shape.interruptInEndpoint = kInterruptInEndpoint;
  shape.bulkMaxPacketBytes = kBulkMaxPacketBytes;
  shape.interruptMaxPacketBytes = kInterruptMaxPacketBytes;
  shape.interruptIntervalMilliseconds = kInterruptIntervalMilliseconds;
  return shape;
}

}  // namespace

VirtualCompactCamera::VirtualCompactCamera(CameraModel model)
    : BusCamera(shapeOf(model)), camera_(std::move(model), busLink()) {}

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

}  // namespace sim::compact
