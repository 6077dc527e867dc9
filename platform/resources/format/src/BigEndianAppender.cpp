#include "platform/resources/BigEndianAppender.h"

#include <stdexcept>

#include "platform/ByteOrder.h"

namespace platform::resources {
namespace {

// Grows `bytes` by `count` and returns a writer over the new tail.
platform::BigEndianWriter tail(std::vector<UInt8>& bytes, std::size_t count) {
  bytes.resize(bytes.size() + count);
  return platform::BigEndianWriter(std::span(bytes).last(count));
}

}  // namespace

void BigEndianAppender::u16(UInt16 value) { tail(bytes_, sizeof value).u16(value); }

void BigEndianAppender::u32(UInt32 value) { tail(bytes_, sizeof value).u32(value); }

void BigEndianAppender::pascalString(std::string_view text) {
  if (text.size() > 255) throw std::invalid_argument("Pascal string longer than 255 bytes");
  u8(UInt8(text.size()));
  bytes(text);
}

}  // namespace platform::resources
