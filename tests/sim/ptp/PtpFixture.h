// A PTP camera plugged into the virtual bus and driven, as a host would, with
// raw containers through the platform's bus interface.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <vector>

#include "platform/ByteOrder.h"
#include "platform/PlatformTesting.h"
#include "platform/usb/Bus.h"
#include "sim/ptp/VirtualPtpCamera.h"

namespace sim::ptp::testing {

using platform::usb::activeBus;
using platform::usb::DeviceId;
using platform::usb::Timeouts;
using platform::usb::TransferResult;
using platform::usb::TransferStatus;

constexpr Timeouts kOneSecond{1000, 0};
constexpr std::uint32_t kCardA = 0x00010001;
constexpr std::uint32_t kCardB = 0x00020001;

inline void put16(Bytes& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
inline void put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
inline std::uint16_t get16(const Bytes& in, std::size_t at) { return std::uint16_t(in.at(at) | in.at(at + 1) << 8); }
inline std::uint32_t get32(const Bytes& in, std::size_t at) {
  return std::uint32_t(get16(in, at)) | std::uint32_t(get16(in, at + 2)) << 16;
}

Bytes container(std::uint16_t type, std::uint16_t code, std::uint32_t transactionId, const Bytes& payload);
Bytes commandContainer(std::uint16_t code, std::uint32_t transactionId, const std::vector<std::uint32_t>& params);
// A PTP string as the host writes it.
Bytes ptpString(const std::string& text);

// What one exchange brought back.
struct Exchange {
  std::optional<Bytes> data;       // the data container's payload, when one came
  Bytes response;                  // the response container, empty when none came
  std::vector<std::size_t> reads;  // the bytes each read delivered

  std::uint16_t code() const { return response.size() >= 8 ? get16(response, 6) : 0; }
  std::uint32_t transactionId() const { return response.size() >= 12 ? get32(response, 8) : 0; }
  std::uint32_t param(std::size_t index) const { return get32(response, 12 + 4 * index); }
  std::size_t paramCount() const { return response.size() < 12 ? 0 : (response.size() - 12) / 4; }
};

class BusListener final : public platform::usb::BusListener {
 public:
  void deviceArrived(const platform::usb::DeviceInfo& device) override {
    std::lock_guard guard(mutex_);
    arrived_.push_back(device);
  }
  void deviceLeft(DeviceId) override {}
  std::vector<platform::usb::DeviceInfo> arrived() {
    std::lock_guard guard(mutex_);
    return arrived_;
  }

 private:
  std::mutex mutex_;
  std::vector<platform::usb::DeviceInfo> arrived_;
};

class PtpTest : public ::testing::Test {
 protected:
  void SetUp() override { plugCamera(PtpCameraModel()); }
  void TearDown() override {
    activeBus().listen(nullptr);
    platform::resetForTests();
  }

  void plugCamera(PtpCameraModel model);
  PtpCamera& camera() { return device->camera(); }
  std::size_t packet() const { return packetBytes; }

  // Card A: DCIM\100VOREL with IMG_0001.JPG (1000 bytes) and MVI_0002.AVI
  // (3000 bytes, a 700-byte thumbnail). Returns the handles in that order
  // (DCIM, 100VOREL, the image, the movie).
  std::vector<std::uint32_t> addTypicalCard();

  TransferResult write(Bytes data) { return activeBus().transfer(id, 0x02, data, kOneSecond, std::nullopt); }
  // One read of at most `size` bytes; nullopt when it failed.
  std::optional<Bytes> read(std::size_t size, Timeouts timeouts = kOneSecond, TransferStatus* status = nullptr);
  TransferResult control(const platform::usb::SetupPacket& setup, Bytes& data) {
    return activeBus().control(id, setup, data, kOneSecond);
  }

  // Sends a command (and its data phase, split as the host splits it: a
  // first packet, then blocks of `block` bytes, then a zero-length packet
  // after a whole number of packets) and reads the answer: a first packet,
  // the rest of a data container in blocks, the zero-length packet, the
  // response.
  Exchange transact(std::uint16_t code, const std::vector<std::uint32_t>& params = {},
                    const std::optional<Bytes>& dataOut = std::nullopt, std::size_t block = 0x8000);
  void sendData(std::uint16_t code, std::uint32_t transactionId, const Bytes& payload, std::size_t block);
  Exchange readAnswer(std::size_t block = 0x8000);
  void openSession() { ASSERT_EQ(transact(0x1002, {1}).code(), 0x2001); }

  BusListener listener;
  std::shared_ptr<VirtualPtpCamera> device;
  DeviceId id = 0;
  std::size_t packetBytes = 64;
  std::uint32_t nextTransactionId = 1;
};

// The typical card in place and a session open; `handles` as addTypicalCard
// gives them.
class CardTest : public PtpTest {
 protected:
  void SetUp() override {
    PtpTest::SetUp();
    handles = addTypicalCard();
    openSession();
  }
  std::vector<std::uint32_t> handles;
};

}  // namespace sim::ptp::testing
