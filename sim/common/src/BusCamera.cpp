/*
 * Builds the bus identity of a camera from its shape and passes traffic between the virtual bus
 * and an attached CameraEngine. Each host step that can be an unplug point first goes through
 * leavesAt, which counts steps of that kind under unplugStepLock_ and may take the camera off the
 * bus instead of forwarding. BusLink sends the engine's output back through the device's own bus
 * helpers. engine_ is used without a null check, so attach() must run before the bus calls in.
 */
#include "sim/common/BusCamera.h"

namespace sim::common {

using platform::usb::TransferType;

platform::usb::DeviceDescriptor describeCameraDevice(const CameraDeviceShape& shape) {
  platform::usb::InterfaceDescriptor interface;
  interface.interfaceClass = shape.interfaceClass;
  interface.interfaceSubClass = shape.interfaceSubClass;
  interface.interfaceProtocol = shape.interfaceProtocol;
  // The order is bulk in, bulk out, interrupt in. Both bulk endpoints share one packet size, and
  // only the interrupt endpoint gets a polling interval.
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

namespace {

// A request or a write the camera leaves at: the bus sees it gone first.
platform::usb::Reply unanswered() { return platform::usb::Reply{platform::usb::Response::noAnswer, 0, {}}; }

}  // namespace

// link_ only keeps a reference to *this, so it can be built before construction ends. engine_
// stays null until the derived adapter attaches one.
BusCamera::BusCamera(const CameraDeviceShape& shape)
    : descriptor_(describeCameraDevice(shape)), link_(*this), bulkInEndpoint_(shape.bulkInEndpoint) {}

void BusCamera::unplugAtStep(HostStep kind, std::size_t index) {
  std::lock_guard<std::mutex> guard(unplugStepLock_);
  unplugStep_ = UnplugStep{kind, index};
}

// Only steps of the chosen kind are counted. After unplugAtStep(bulkIn, 2), the first two bulk-in
// reads count 2→1→0 and return false, and the third clears the point and unplugs. The lock is
// released before unplugSelf runs.
bool BusCamera::leavesAt(HostStep kind) {
  {
    std::lock_guard<std::mutex> guard(unplugStepLock_);
    if (!unplugStep_ || unplugStep_->kind != kind) return false;
    if (unplugStep_->stepsBefore > 0) {
      --unplugStep_->stepsBefore;
      return false;
    }
    unplugStep_.reset();
  }
  unplugSelf();
  return true;
}

// Any endpoint other than the bulk-in one counts as the interrupt pipe.
HostStep BusCamera::stepOf(std::uint8_t endpoint) const {
  return endpoint == bulkInEndpoint_ ? HostStep::bulkIn : HostStep::interruptIn;
}

platform::usb::Reply BusCamera::control(const platform::usb::SetupPacket& setup,
                                        std::span<const std::uint8_t> outData) {
  // At the unplug point the engine never sees the request.
  if (leavesAt(HostStep::control)) return unanswered();
  return engine_->control(setup, outData);
}

platform::usb::Reply BusCamera::dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) {
  if (leavesAt(HostStep::bulkOut)) return unanswered();
  return engine_->dataOut(endpoint, data);
}

// Unplugging is never counted as a step.
void BusCamera::unplugged() { engine_->disconnected(); }

// The engine is not told of configuration changes; they only count toward the unplug point.
void BusCamera::configurationSelected(std::uint8_t /*value*/) { leavesAt(HostStep::configuration); }

void BusCamera::readStarted(std::uint8_t endpoint, std::size_t length) {
  // A read at the unplug point reaches neither the watcher nor the engine.
  if (leavesAt(stepOf(endpoint))) return;
  if (readWatcher_) {
    std::lock_guard<std::mutex> oneAtATime(readWatcherLock_);
    readWatcher_();
  }
  engine_->readStarted(endpoint, length);
}

// Aborts are not counted as steps.
void BusCamera::transfersAborted(std::uint8_t endpoint) { engine_->transfersAborted(endpoint); }

void BusCamera::endpointHaltChanged(std::uint8_t endpoint, bool halted) {
  if (leavesAt(HostStep::haltChange)) return;
  engine_->endpointHaltChanged(endpoint, halted);
}

// Each BusLink call is passed straight to the device's VirtualDevice helper of the same name.
void BusCamera::BusLink::queueIn(std::uint8_t endpoint, platform::usb::InBytes data,
                                 platform::clock::Nanoseconds delay) {
  device_.queueIn(endpoint, std::move(data), delay);
}

void BusCamera::BusLink::clearIn(std::uint8_t endpoint) { device_.clearIn(endpoint); }

void BusCamera::BusLink::haltEndpoint(std::uint8_t endpoint) { device_.haltEndpoint(endpoint); }

void BusCamera::BusLink::unplugSelf() { device_.unplugSelf(); }

}  // namespace sim::common
