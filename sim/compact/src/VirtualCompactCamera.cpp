/*
 * Builds an emulated compact camera for the virtual bus. The base bus camera gets a device shape
 * made from the model's identity and fixed endpoints. The inner camera is built on the base's bus
 * link and attached to it. actAtRead hangs a one-shot action on bulk reads, keyed to the command
 * the inner camera has in progress.
 */
#include "sim/compact/VirtualCompactCamera.h"

#include <algorithm>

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

void VirtualCompactCamera::actAtRead(std::vector<std::uint32_t> messageIds, std::size_t reads,
                                     std::function<void()> action) {
  // The mutable done flag stays true after the first firing, so action runs at most once however
  // many reads follow.
  watchReads([this, messageIds = std::move(messageIds), reads, action = std::move(action), done = false]() mutable {
    if (done) return;
    CommandInProgress now = camera_.commandInProgress();
    // Waits until the command in progress has one of the ids and has seen at least `reads` reads;
    // with reads 2 the action fires on the first watched read after readsSince reaches 2.
    if (std::find(messageIds.begin(), messageIds.end(), now.messageId) == messageIds.end() || now.readsSince < reads)
      return;
    done = true;
    action();
  });
}

}  // namespace sim::compact
