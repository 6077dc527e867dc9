// A camera on a link that records what the camera sends, and helpers that
// build the host's frames by hand, byte by byte, little-endian.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "sim/common/RecordingLink.h"
#include "sim/compact/CompactCamera.h"

namespace sim::compact::testing {

using Bytes = std::vector<std::uint8_t>;
using platform::usb::Reply;
using platform::usb::Response;
using platform::usb::SetupPacket;

using RecordingLink = sim::common::RecordingLink;

inline void put16(Bytes& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
inline void put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// The values as consecutive little-endian u32 words.
inline Bytes words(std::initializer_list<std::uint32_t> values) {
  Bytes out;
  for (std::uint32_t v : values) put32(out, v);
  return out;
}

// The parts one after the other.
inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
inline void putString(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}
inline std::uint32_t get32(const Bytes& in, std::size_t offset) {
  return std::uint32_t(in.at(offset)) | std::uint32_t(in.at(offset + 1)) << 8 | std::uint32_t(in.at(offset + 2)) << 16 |
         std::uint32_t(in.at(offset + 3)) << 24;
}

// A 64-byte frame header.
inline Bytes header(std::uint32_t totalLength, std::uint16_t category, std::uint32_t parameter = 0) {
  Bytes out;
  put32(out, totalLength);
  put16(out, category);
  put32(out, parameter);
  out.resize(64, 0);
  return out;
}

// A frame: header, message head (address 2, messageId, size, refConst), arguments.
inline Bytes commandFrame(std::uint32_t messageId, const Bytes& arguments = {}, std::uint32_t refConst = 0,
                          std::uint16_t category = 0x0201) {
  std::uint32_t size = std::uint32_t(16 + arguments.size());
  Bytes out = header(size, category);
  put32(out, 2);
  put32(out, messageId);
  put32(out, size);
  put32(out, refConst);
  out.insert(out.end(), arguments.begin(), arguments.end());
  return out;
}

// The plain reply a camera sends: header, reply head, errCode, results.
inline Bytes plainReply(std::uint32_t messageId, std::uint32_t status, const Bytes& results = {},
                        std::uint32_t refConst = 0, std::uint16_t category = 0x0201) {
  std::uint32_t size = std::uint32_t(20 + results.size());
  Bytes out = header(size, category);
  put32(out, 2);
  put32(out, messageId);
  put32(out, size);
  put32(out, refConst);
  put32(out, status);
  out.insert(out.end(), results.begin(), results.end());
  return out;
}

inline SetupPacket commandRequest(std::size_t length) { return {0x40, 0x04, 0x10, 0, std::uint16_t(length)}; }
inline const SetupPacket kWakeUpRequest{0xC0, 0x0C, 0x55, 0, 1};
inline const SetupPacket kShutDownRequest{0xC0, 0x0C, 0x66, 0, 0};
inline const SetupPacket kDeviceIdRequest{0xC0, 0x04, 0x01, 0, 88};
inline const SetupPacket kNegotiationDataRequest{0xC0, 0x04, 0x04, 0, 80};
inline const SetupPacket kNegotiationFrameRequest{0x40, 0x04, 0x11, 0, 80};
inline const SetupPacket kResetBulkInRequest{0x40, 0x04, 0x05, 0, 64};

inline CameraModel testModel() {
  CameraModel model;
  model.vendorId = 0x5A11;
  model.productId = 0x0321;
  model.productName = "Test Compact";
  model.modelName = "Test Compact 10";
  return model;
}

class CameraTest : public ::testing::Test {
 protected:
  explicit CameraTest(CameraModel model = testModel()) : camera(std::move(model), link) {}
  void TearDown() override { platform::clock::reset(); }

  Reply sendFrame(const Bytes& frame) { return camera.control(commandRequest(frame.size()), frame); }

  // Sends a command frame, expects it accepted and returns the one bulk-in
  // transfer that answered it.
  Bytes exchange(const Bytes& frame) {
    Reply reply = sendFrame(frame);
    EXPECT_EQ(reply.response, Response::ack);
    std::vector<RecordingLink::Sent> sent = link.take(0x81);
    if (sent.size() != 1) {
      ADD_FAILURE() << "expected one reply, got " << sent.size();
      return {};
    }
    return sent.front().data;
  }

  // The errCode of a plain reply.
  static std::uint32_t status(const Bytes& reply) { return get32(reply, 64 + 16); }

  RecordingLink link;
  CompactCamera camera;
};

}  // namespace sim::compact::testing
