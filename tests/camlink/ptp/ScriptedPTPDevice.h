// A PTP responder on the virtual bus whose every answer a test scripts, byte
// for byte: the engine's packet rules, transaction IDs and faults are seen on
// the wire. Bulk in 0x81, bulk out 0x02, interrupt in 0x83, all with the same
// packet size.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "platform/ByteOrder.h"
#include "platform/usb/VirtualDevice.h"
#include "tools/CameraCatalogueData.h"

namespace camlink::ptptest {

using Bytes = std::vector<UInt8>;

constexpr UInt16 kScriptedProductID = 0x3A70;
constexpr UInt8 kBulkIn = 0x81;
constexpr UInt8 kBulkOut = 0x02;
constexpr UInt8 kInterruptIn = 0x83;

// One command container as the device received it.
struct Command {
  UInt16 code = 0;
  UInt32 transactionID = 0;
  std::vector<UInt32> params;
  UInt32 length = 0;
};

// A container: header and payload (or parameters), little-endian.
inline Bytes container(UInt16 type, UInt16 code, UInt32 tid, const Bytes& payload, UInt32 declaredLength = 0) {
  Bytes out(12 + payload.size());
  platform::LittleEndianWriter w(out.data(), out.size());
  w.u32(declaredLength ? declaredLength : UInt32(out.size()));
  w.u16(type);
  w.u16(code);
  w.u32(tid);
  w.bytes(payload);
  return out;
}

inline Bytes words(std::initializer_list<UInt32> values) {
  Bytes out;
  for (UInt32 v : values)
    for (int i = 0; i < 4; ++i) out.push_back(UInt8(v >> (8 * i)));
  return out;
}

class ScriptedPTPDevice final : public platform::usb::VirtualDevice {
 public:
  // Called for each command, and for a command of a data-out code once its
  // data phase has arrived (`data` holds its payload).
  using Responder = std::function<void(ScriptedPTPDevice&, const Command&, const Bytes& data)>;

  explicit ScriptedPTPDevice(UInt16 packetSize = 64) {
    using namespace platform::usb;
    descriptor_.vendorId = kMakerVendorID;
    descriptor_.productId = kScriptedProductID;
    descriptor_.product = "Scripted PTP";
    InterfaceDescriptor interface;
    interface.interfaceClass = 6;
    interface.interfaceSubClass = 1;
    interface.interfaceProtocol = 1;
    interface.endpoints = {{kBulkIn, TransferType::bulk, packetSize, 0},
                           {kBulkOut, TransferType::bulk, packetSize, 0},
                           {kInterruptIn, TransferType::interrupt, 8, 10}};
    ConfigurationDescriptor configuration;
    configuration.interfaces = {interface};
    descriptor_.configurations = {configuration};
  }

  void setResponder(Responder responder, std::set<UInt16> dataOutCodes = {}) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
    dataOutCodes_ = std::move(dataOutCodes);
  }

  // ---- What a responder sends
  void sendRaw(Bytes bytes) { queueIn(kBulkIn, std::move(bytes)); }
  void sendZeroLengthPacket() { queueIn(kBulkIn, {}); }
  // A data container, followed by a zero-length packet when it ends on a
  // packet boundary and `zlp` is set.
  void sendData(const Command& c, const Bytes& payload, bool zlp = true) {
    Bytes bytes = container(2, c.code, c.transactionID, payload);
    bool boundary = bytes.size() % packetSize() == 0;
    queueIn(kBulkIn, std::move(bytes));
    if (boundary && zlp) sendZeroLengthPacket();
  }
  void sendResponse(UInt32 tid, UInt16 code, std::initializer_list<UInt32> params = {}) {
    queueIn(kBulkIn, container(3, code, tid, words(params)));
  }
  void haltBulkIn() { haltEndpoint(kBulkIn); }

  // ---- What the host did
  std::vector<Bytes> writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
  }
  std::vector<Command> commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
  }
  std::vector<platform::usb::SetupPacket> controlRequests() const {
    std::lock_guard lock(mutex_);
    return controls_;
  }
  std::vector<UInt8> haltsCleared() const {
    std::lock_guard lock(mutex_);
    return haltsCleared_;
  }
  UInt16 packetSize() const { return descriptor_.configurations[0].interfaces[0].endpoints[0].maxPacketSize; }

  const platform::usb::DeviceDescriptor& descriptor() const override { return descriptor_; }

  platform::usb::Reply control(const platform::usb::SetupPacket& setup, std::span<const std::uint8_t>) override {
    std::lock_guard lock(mutex_);
    controls_.push_back(setup);
    return {};
  }

  void endpointHaltChanged(std::uint8_t endpoint, bool halted) override {
    std::lock_guard lock(mutex_);
    if (!halted) haltsCleared_.push_back(endpoint);
  }

  platform::usb::Reply dataOut(std::uint8_t, std::span<const std::uint8_t> data) override {
    Responder responder;
    Command command;
    Bytes payload;
    bool complete = false;
    {
      std::lock_guard lock(mutex_);
      writes_.emplace_back(data.begin(), data.end());
      if (pendingData_) {
        dataPhase_.insert(dataPhase_.end(), data.begin(), data.end());
        if (expectHeader_ && dataPhase_.size() >= 4) {
          platform::LittleEndianReader in(dataPhase_.data(), 4);
          dataPhaseLength_ = std::max<std::size_t>(in.u32(), 12);
          expectHeader_ = false;
        }
        // Complete once the declared length has arrived; a zero-length
        // packet after it is only recorded.
        if (!expectHeader_ && dataPhase_.size() >= dataPhaseLength_ && !data.empty()) {
          complete = true;
          pendingData_ = false;
          command = pendingCommand_;
          payload.assign(dataPhase_.begin() + 12, dataPhase_.end());
        }
      } else if (data.size() >= 12) {
        platform::LittleEndianReader in(data.data(), data.size());
        command.length = in.u32();
        in.u16();
        command.code = in.u16();
        command.transactionID = in.u32();
        while (in.remaining() >= 4) command.params.push_back(in.u32());
        commands_.push_back(command);
        if (dataOutCodes_.count(command.code)) {
          pendingData_ = true;
          pendingCommand_ = command;
          dataPhase_.clear();
          expectHeader_ = true;
        } else {
          complete = true;
        }
      }
      responder = responder_;
    }
    if (complete && responder) responder(*this, command, payload);
    return {};
  }

 private:
  platform::usb::DeviceDescriptor descriptor_;
  mutable std::mutex mutex_;
  Responder responder_;
  std::set<UInt16> dataOutCodes_;
  std::vector<Bytes> writes_;
  std::vector<Command> commands_;
  std::vector<platform::usb::SetupPacket> controls_;
  std::vector<UInt8> haltsCleared_;
  bool pendingData_ = false;
  bool expectHeader_ = false;
  Command pendingCommand_;
  Bytes dataPhase_;
  std::size_t dataPhaseLength_ = 0;
};

}  // namespace camlink::ptptest
