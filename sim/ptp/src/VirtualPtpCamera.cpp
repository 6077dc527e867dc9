/*
 * Puts a PTP camera model on the simulated bus. shapeOf turns the model's USB identity and packet
 * sizes into the bus device's shape, using fixed still-image class codes and endpoints. The
 * constructor builds the bus side first, then the camera on its link, and finally attaches the
 * camera.
 */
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
  // The interrupt polling interval is fixed at 16 ms for every model.
  shape.interruptIntervalMilliseconds = 16;
  return shape;
}

}  // namespace

// The base class is built from shapeOf(model) before model is moved into camera_, because bases
// initialize before members.
VirtualPtpCamera::VirtualPtpCamera(PtpCameraModel model)
    : BusCamera(shapeOf(model)), camera_(std::move(model), busLink()) {
  // camera_ is attached only after both it and the bus side are fully constructed.
  attach(camera_);
}

}  // namespace sim::ptp
