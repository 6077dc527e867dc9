/*
 * Implements the test device: each call the bus makes into it is logged under one mutex, and the
 * test's getters read the logs back as copies. Replies are set through onControl, answerOut and
 * onReadStarted, which may be called from any thread while transfers run. Callbacks a test
 * installs are copied out under the lock and run after it is released, so a callback may call back
 * into the device's own locked methods.
 */
#include "TestDevice.h"

namespace platform::usb::test {

// Builds one configuration holding one interface whose endpoints are, in order, bulk IN, bulk OUT
// and interrupt IN; only the interrupt endpoint has a polling interval.
TestDevice::TestDevice(std::uint16_t productId, std::string name, std::uint16_t vendorId) {
  descriptor_.vendorId = vendorId;
  descriptor_.productId = productId;
  descriptor_.product = std::move(name);
  InterfaceDescriptor interface;
  interface.endpoints = {
      EndpointDescriptor{kBulkIn, TransferType::bulk, kBulkPacketBytes, 0},
      EndpointDescriptor{kBulkOut, TransferType::bulk, kBulkPacketBytes, 0},
      EndpointDescriptor{kInterruptIn, TransferType::interrupt, kInterruptPacketBytes, kInterruptIntervalMs},
  };
  ConfigurationDescriptor configuration;
  configuration.value = kConfigurationValue;
  configuration.interfaces = {interface};
  descriptor_.configurations = {configuration};
}

Reply TestDevice::control(const SetupPacket& setup, std::span<const std::uint8_t> outData) {
  ControlHandler handler;
  {
    std::lock_guard lock(mutex_);
    controlRequests_.push_back(setup);
    lastControlData_.assign(outData.begin(), outData.end());
    // Copied so the handler runs without the lock; std::mutex is not recursive, so a handler that
    // read the device's logs under the lock would deadlock.
    handler = handler_;
  }
  // With no handler set, the request is acknowledged by an empty Reply.
  return handler ? handler(setup, outData) : Reply{};
}

Reply TestDevice::dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) {
  std::lock_guard lock(mutex_);
  outData_.emplace_back(endpoint, std::vector<std::uint8_t>(data.begin(), data.end()));
  // Each OUT transfer gets a copy of the reply last set by answerOut, a default Reply until then.
  return outReply_;
}

void TestDevice::configurationSelected(std::uint8_t value) {
  std::lock_guard lock(mutex_);
  configurations_.push_back(value);
}

void TestDevice::endpointHaltChanged(std::uint8_t endpoint, bool halted) {
  std::lock_guard lock(mutex_);
  haltChanges_.emplace_back(endpoint, halted);
}

void TestDevice::readStarted(std::uint8_t endpoint, std::size_t length) {
  std::function<void()> action;
  {
    std::lock_guard lock(mutex_);
    readsStarted_.emplace_back(endpoint, length);
    // Same pattern as control: the action is copied here and run after the lock is released.
    action = readAction_;
  }
  if (action) action();
}

void TestDevice::transfersAborted(std::uint8_t endpoint) {
  std::lock_guard lock(mutex_);
  aborted_.push_back(endpoint);
}

void TestDevice::onControl(ControlHandler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void TestDevice::answerOut(Reply reply) {
  std::lock_guard lock(mutex_);
  outReply_ = std::move(reply);
}

void TestDevice::onReadStarted(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  readAction_ = std::move(action);
}

// Getters return copies, a snapshot that later transfers do not change.
std::vector<SetupPacket> TestDevice::controlRequests() const {
  std::lock_guard lock(mutex_);
  return controlRequests_;
}

std::vector<std::uint8_t> TestDevice::lastControlData() const {
  std::lock_guard lock(mutex_);
  return lastControlData_;
}

std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> TestDevice::outData() const {
  std::lock_guard lock(mutex_);
  return outData_;
}

std::vector<std::uint8_t> TestDevice::selectedConfigurations() const {
  std::lock_guard lock(mutex_);
  return configurations_;
}

std::vector<std::pair<std::uint8_t, bool>> TestDevice::haltChanges() const {
  std::lock_guard lock(mutex_);
  return haltChanges_;
}

std::vector<std::pair<std::uint8_t, std::size_t>> TestDevice::readsStarted() const {
  std::lock_guard lock(mutex_);
  return readsStarted_;
}

std::vector<std::uint8_t> TestDevice::abortedEndpoints() const {
  std::lock_guard lock(mutex_);
  return aborted_;
}

}  // namespace platform::usb::test
