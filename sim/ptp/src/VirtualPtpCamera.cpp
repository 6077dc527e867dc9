#include "sim/ptp/VirtualPtpCamera.h"

namespace sim::ptp {
namespace {

sim::common::CameraDeviceShape shapeOf(const PtpCameraModel& model) {
  sim::common::CameraDeviceShape shape;
  shape.vendorId = model.vendorId;
  shape.productId = model.productId;
  shape.product = model.productName;
  shape.manufacturer = model.manufacturer;
  shape.interfaceClass = kStillImageClass;
  shape.interfaceSubClass = kStillImageSubClass;
  shape.interfaceProtocol = kStillImageProtocol;
  shape.bulkInEndpoint = kBulkInEndpoint;
  shape.bulkOutEndpoint = kBulkOutEndpoint;
  shape.interruptInEndpoint = kInterruptInEndpoint;
  shape.bulkMaxPacketBytes = model.bulkPacketBytes;
  shape.interruptMaxPacketBytes = model.interruptPacketBytes;
  shape.interruptIntervalMilliseconds = 16;
  return shape;
}

}  // namespace

VirtualPtpCamera::VirtualPtpCamera(PtpCameraModel model)
    : BusCamera(shapeOf(model)), camera_(std::move(model), busLink()) {}

platform::usb::Reply VirtualPtpCamera::control(const platform::usb::SetupPacket& setup,
                                               std::span<const std::uint8_t> outData) {
  return camera_.control(setup, outData);
}

platform::usb::Reply VirtualPtpCamera::dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) {
  return camera_.dataOut(endpoint, data);
}

void VirtualPtpCamera::unplugged() { camera_.disconnected(); }

void VirtualPtpCamera::readStarted(std::uint8_t endpoint, std::size_t length) { camera_.readStarted(endpoint, length); }

void VirtualPtpCamera::transfersAborted(std::uint8_t endpoint) { camera_.transfersAborted(endpoint); }

void VirtualPtpCamera::endpointHaltChanged(std::uint8_t endpoint, bool halted) {
  camera_.endpointHaltChanged(endpoint, halted);
}

}  // namespace sim::ptp
