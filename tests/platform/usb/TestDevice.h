// A small device for the USB tests: one vendor-specific interface with a bulk
// IN endpoint (0x81), a bulk OUT endpoint (0x02) and an interrupt IN endpoint
// (0x83), as pipes 1, 2 and 3. Vendor requests are answered by a settable
// function; OUT data is kept for the test to read. Any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/usb/VirtualDevice.h"

namespace platform::usb::test {

constexpr std::uint16_t kTestVendorId = 0x7A11;
constexpr std::uint16_t kTestProductId = 0x0101;
constexpr std::uint8_t kBulkIn = 0x81;
constexpr std::uint8_t kBulkOut = 0x02;
constexpr std::uint8_t kInterruptIn = 0x83;
constexpr std::uint8_t kBulkPipe = 1;
constexpr std::uint8_t kBulkOutPipe = 2;
constexpr std::uint8_t kInterruptPipe = 3;
constexpr std::uint16_t kBulkPacketBytes = 64;
constexpr std::uint16_t kInterruptPacketBytes = 8;
constexpr std::uint8_t kInterruptIntervalMs = 10;
constexpr std::uint8_t kConfigurationValue = 1;

class TestDevice final : public VirtualDevice {
 public:
  using ControlHandler = std::function<Reply(const SetupPacket&, std::span<const std::uint8_t>)>;

  explicit TestDevice(std::uint16_t productId = kTestProductId, std::string name = "Test Camera",
                      std::uint16_t vendorId = kTestVendorId);

  const DeviceDescriptor& descriptor() const override { return descriptor_; }
  Reply control(const SetupPacket& setup, std::span<const std::uint8_t> outData) override;
  Reply dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) override;
  void configurationSelected(std::uint8_t value) override;
  void endpointHaltChanged(std::uint8_t endpoint, bool halted) override;
  void readStarted(std::uint8_t endpoint, std::size_t length) override;
  void transfersAborted(std::uint8_t endpoint) override;

  // Answers vendor and class requests; by default every request is acknowledged
  // with no data.
  void onControl(ControlHandler handler);
  // How OUT data is answered from now on (by default acknowledged at once).
  void answerOut(Reply reply);
  // Runs on the host's thread each time a read starts; by default nothing.
  void onReadStarted(std::function<void()> action);

  std::vector<SetupPacket> controlRequests() const;
  std::vector<std::uint8_t> lastControlData() const;
  std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> outData() const;
  std::vector<std::uint8_t> selectedConfigurations() const;
  std::vector<std::pair<std::uint8_t, bool>> haltChanges() const;
  // Each read started: its endpoint and the length the host asked for.
  std::vector<std::pair<std::uint8_t, std::size_t>> readsStarted() const;
  std::vector<std::uint8_t> abortedEndpoints() const;

  using VirtualDevice::clearIn;
  using VirtualDevice::haltEndpoint;
  using VirtualDevice::queueIn;
  using VirtualDevice::unplugSelf;

 private:
  DeviceDescriptor descriptor_;
  mutable std::mutex mutex_;
  ControlHandler handler_;
  Reply outReply_;
  std::vector<SetupPacket> controlRequests_;
  std::vector<std::uint8_t> lastControlData_;
  std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> outData_;
  std::vector<std::uint8_t> configurations_;
  std::vector<std::pair<std::uint8_t, bool>> haltChanges_;
  std::function<void()> readAction_;
  std::vector<std::pair<std::uint8_t, std::size_t>> readsStarted_;
  std::vector<std::uint8_t> aborted_;
};

}  // namespace platform::usb::test
