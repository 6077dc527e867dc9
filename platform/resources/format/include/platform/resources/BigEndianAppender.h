// Appends big-endian fields to a buffer that grows as needed, for encoders
// whose output size is known only at the end (the compiler's fields, the
// container's areas).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "MacTypes.h"

namespace platform::resources {

class BigEndianAppender {
 public:
  void u8(UInt8 value) { bytes_.push_back(value); }
  void u16(UInt16 value);
  void u32(UInt32 value);
  void bytes(std::span<const UInt8> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  void bytes(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  // A length byte, then the text; throws std::invalid_argument past 255 bytes.
  void pascalString(std::string_view text);

  std::size_t size() const { return bytes_.size(); }
  const std::vector<UInt8>& data() const { return bytes_; }
  std::vector<UInt8> take() { return std::move(bytes_); }

 private:
  std::vector<UInt8> bytes_;
};

}  // namespace platform::resources
