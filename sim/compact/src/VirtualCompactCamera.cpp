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
    : BusCamera(shapeOf(model)), camera_(std::move(model), busLink()) {
  attach(camera_);
}

}  // namespace sim::compact
