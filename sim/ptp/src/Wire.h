// Growing little-endian writers and the PTP string and array forms, for the
// containers and datasets the camera builds; and the string reader for what
// the host sends.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ByteOrder.h"

namespace sim::ptp {

class WireWriter {
 public:
  explicit WireWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void u8(std::uint8_t v) { out_.push_back(v); }
  void u16(std::uint16_t v) { put(v, 2); }
  void u32(std::uint32_t v) { put(v, 4); }
  void u64(std::uint64_t v) { put(v, 8); }
  void bytes(std::span<const std::uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }
  // A PTP string: a count byte, then that many 16-bit units with the
  // terminating zero unit; the empty string is the count byte 0 alone. Texts
  // of more than 254 characters are cut to 254.
  void string(const std::string& text);
  void u16Array(const std::vector<std::uint16_t>& values);
  void u32Array(const std::vector<std::uint32_t>& values);

 private:
  void put(std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out_.push_back(std::uint8_t(value >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

// Reads a PTP string (low bytes of its units, up to the terminating unit);
// nullopt when the string runs past the data.
std::optional<std::string> readPtpString(platform::LittleEndianReader& reader);

// Overwrites a little-endian u32 at `offset` (nothing when it does not fit).
void patchU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);

}  // namespace sim::ptp
