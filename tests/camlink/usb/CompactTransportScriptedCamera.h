// A device with the compact camera's interface whose answers a test writes
// byte by byte: for wire faults that a well-behaved camera never makes (a
// short device ID, a negotiation answer in the wrong byte order, a data-in
// stream longer than the host's buffer, replies still arriving after a reset).
// It records the length of each bulk-in read and each endpoint halt change.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "CompactTransportFixture.h"
#include "platform/usb/VirtualDevice.h"

namespace camlink::test {

class ScriptedCamera final : public platform::usb::VirtualDevice {
 public:
  ScriptedCamera() {
    platform::usb::InterfaceDescriptor interface;
    interface.endpoints = {{0x81, platform::usb::TransferType::bulk, 64, 0},
                           {0x02, platform::usb::TransferType::bulk, 64, 0},
                           {0x83, platform::usb::TransferType::interrupt, 64, 16}};
    platform::usb::ConfigurationDescriptor configuration;
    configuration.interfaces = {interface};
    descriptor_.vendorId = kMakerVendorID;
    descriptor_.productId = UInt16(kProductIDQuill300);
    descriptor_.product = "Scripted";
    descriptor_.configurations = {configuration};
  }

  // --- The script
  UInt8 wakeUpAnswer = 'C';
  Bytes deviceID = defaultDeviceID();
  // The answer to a request for the camera's negotiation data.
  Bytes negotiationData = header(16, 0, 0) + Bytes(16, 0);
  // Sent on bulk in after the negotiation frame; accepting by default.
  Bytes negotiationAnswer = [] {
    Bytes answer = header(4, 0, 0);
    put32(answer, 0);
    return answer;
  }();
  // Each command frame or data-out frame takes the next entry: the transfers
  // queued on bulk in, visible to the host `delay` after the frame.
  void scriptReply(std::vector<Bytes> transfers, platform::clock::Nanoseconds delay = 0) {
    std::lock_guard guard(mutex_);
    replies_.push_back({std::move(transfers), delay});
  }
  // How long the camera takes to accept a command frame.
  std::atomic<platform::clock::Nanoseconds> frameAcceptDelay{0};
  // Transfers that were on their way when the host asked to reset bulk in:
  // they arrive right after the reset dropped what was queued.
  void scriptLateAfterReset(std::vector<Bytes> transfers) {
    std::lock_guard guard(mutex_);
    lateAfterReset_ = std::move(transfers);
  }

  // A reply of category 0x0201 with the camera's status and result bytes.
  static Bytes reply(UInt32 messageID, UInt32 errCode, const Bytes& results = {}) {
    UInt32 messageBytes = UInt32(kReplyHeadBytes + results.size());
    Bytes out = header(messageBytes, kCategoryCommand, 0);
    for (UInt32 word : {kMessageAddress, messageID, messageBytes, 0u, errCode}) put32(out, word);
    out.insert(out.end(), results.begin(), results.end());
    return out;
  }

  static Bytes defaultDeviceID() {
    Bytes id = header(24, 0, 0);
    for (UInt32 word : {0x80000100u, 0x3108u, 1024u, 0x10200u, 1024u, 0x10200u}) put32(id, word);
    return id;
  }

  const platform::usb::DeviceDescriptor& descriptor() const override { return descriptor_; }

  // The command frames (data stages) and bulk-out writes received, in order.
  std::vector<Bytes> frames() {
    std::lock_guard guard(mutex_);
    return frames_;
  }
  // The length the host asked for in each bulk-in read, in order.
  std::vector<std::size_t> bulkInReads() {
    std::lock_guard guard(mutex_);
    return bulkInReads_;
  }
  // Each endpoint halt the host set (true) or cleared (false), in order.
  std::vector<std::pair<UInt8, bool>> haltChanges() {
    std::lock_guard guard(mutex_);
    return haltChanges_;
  }

  platform::usb::Reply control(const platform::usb::SetupPacket& setup,
                               std::span<const std::uint8_t> outData) override {
    if (setup.wValue == kCommandFrameValue) record(outData);
    platform::usb::Reply reply;
    switch (setup.wValue) {
      case kWakeUpValue:
        reply.data = {wakeUpAnswer};
        break;
      case kDeviceIDValue:
        reply.data = deviceID;
        break;
      case kNegotiationDataValue:
        reply.data = negotiationData;
        break;
      case kNegotiationFrameValue:
        queueIn(0x81, negotiationAnswer);
        break;
      case kCommandFrameValue:
        answerFrame();
        reply.delay = frameAcceptDelay;
        break;
      case kResetBulkInValue:
        clearIn(0x81);
        for (Bytes& transfer : takeLateAfterReset()) queueIn(0x81, std::move(transfer));
        break;
      default:
        reply.response = platform::usb::Response::stall;
    }
    return reply;
  }

  platform::usb::Reply dataOut(std::uint8_t /*endpoint*/, std::span<const std::uint8_t> data) override {
    record(data);
    answerFrame();
    return {};
  }

  void readStarted(std::uint8_t endpoint, std::size_t length) override {
    std::lock_guard guard(mutex_);
    if (endpoint == 0x81) bulkInReads_.push_back(length);
  }

  void endpointHaltChanged(std::uint8_t endpoint, bool halted) override {
    std::lock_guard guard(mutex_);
    haltChanges_.emplace_back(endpoint, halted);
  }

 private:
  struct ScriptedReply {
    std::vector<Bytes> transfers;
    platform::clock::Nanoseconds delay;
  };

  void record(std::span<const std::uint8_t> data) {
    std::lock_guard guard(mutex_);
    frames_.emplace_back(data.begin(), data.end());
  }

  std::vector<Bytes> takeLateAfterReset() {
    std::lock_guard guard(mutex_);
    return std::exchange(lateAfterReset_, {});
  }

  void answerFrame() {
    ScriptedReply reply;
    {
      std::lock_guard guard(mutex_);
      if (replies_.empty()) return;
      reply = std::move(replies_.front());
      replies_.pop_front();
    }
    for (Bytes& transfer : reply.transfers) queueIn(0x81, std::move(transfer), reply.delay);
  }

  platform::usb::DeviceDescriptor descriptor_;
  std::mutex mutex_;
  std::deque<ScriptedReply> replies_;
  std::vector<Bytes> lateAfterReset_;
  std::vector<Bytes> frames_;
  std::vector<std::size_t> bulkInReads_;
  std::vector<std::pair<UInt8, bool>> haltChanges_;
};

// The scripted device, plugged in and opened.
class ScriptedCameraTest : public PluggedDeviceTest {
 protected:
  void SetUp() override { plugAndOpen(device); }

  std::shared_ptr<ScriptedCamera> device = std::make_shared<ScriptedCamera>();
};

}  // namespace camlink::test
