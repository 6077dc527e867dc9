// Appends integers to a byte vector in little-endian order, field by field:
// the byte order of USB descriptors and of the capture files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform::usb {

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void u8(std::uint8_t value) { out_.push_back(value); }
  void u16(std::uint16_t value) { put(value, 2); }
  void u32(std::uint32_t value) { put(value, 4); }
  void u64(std::uint64_t value) { put(value, 8); }
  void bytes(std::span<const std::uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }

 private:
  void put(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out_.push_back(std::uint8_t(value >> (8 * i)));
  }

  std::vector<std::uint8_t>& out_;
};

}  // namespace platform::usb
