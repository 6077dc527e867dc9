// Builds PTP datasets byte by byte for the decoder tests.
#pragma once

#include <string>
#include <vector>

#include "MacTypes.h"

namespace camlink::ptptest {

// Appends values little-endian: u16, u32 and u64 each write their low half first, so
// u32(0x11223344) gives 44 33 22 11. Every method returns *this, so calls chain.
class DatasetBytes {
 public:
  DatasetBytes& u8(UInt8 v) {
    bytes_.push_back(v);
    return *this;
  }
  DatasetBytes& u16(UInt16 v) { return u8(UInt8(v)).u8(UInt8(v >> 8)); }
  DatasetBytes& u32(UInt32 v) { return u16(UInt16(v)).u16(UInt16(v >> 16)); }
  DatasetBytes& u64(UInt64 v) { return u32(UInt32(v)).u32(UInt32(v >> 32)); }
  // A PTP string: count (characters + terminator), then 16-bit units.
  DatasetBytes& str(const std::string& s) {
    // An empty string is the single count byte 0, with no terminator unit.
    if (s.empty()) return u8(0);
    // The count includes the terminator: "AB" gives 3, then 'A', 'B' and 0 as 16-bit units.
    u8(UInt8(s.size() + 1));
    // UInt8(c) keeps a char above 0x7F from sign-extending into the high byte.
    for (char c : s) u16(UInt8(c));
    return u16(0);
  }
  DatasetBytes& codes(std::initializer_list<UInt16> values) {
    // A PTP array: a 32-bit element count, then each code as 16 bits.
    u32(UInt32(values.size()));
    for (UInt16 v : values) u16(v);
    return *this;
  }
  DatasetBytes& raw(const std::vector<UInt8>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  const std::vector<UInt8>& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<UInt8> bytes_;
};

}  // namespace camlink::ptptest
