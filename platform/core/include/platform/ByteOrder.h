// Byte order: bounds-checked readers and writers over a span of bytes, and
// conversions of single values between host order and a fixed order.
//
// The camera wire is little-endian (LittleEndianReader/Writer); the system's
// files are big-endian (BigEndianReader/Writer). Decode field by field with
// these, never by casting a buffer to a struct.
//
// A reader or writer never touches memory outside its span. The first access
// that does not fit clears ok() for good: that access and every later one
// moves nothing, reads yield 0 (or an empty span) and writes store nothing.
// Callers check ok() once after a run of fields.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

namespace platform {

template <std::integral T>
constexpr T byteSwap(T value) {
  using U = std::make_unsigned_t<T>;
  U in = U(value);
  U out = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    out = U(out << 8) | U(in & 0xFF);
    in = U(in >> 8);
  }
  return T(out);
}

// Value conversions between host order and `Order`; no-ops when they agree.
template <std::endian Order, std::integral T>
constexpr T hostToOrder(T value) {
  return std::endian::native == Order ? value : byteSwap(value);
}

template <std::integral T>
constexpr T hostToLittleEndian(T value) {
  return hostToOrder<std::endian::little>(value);
}
template <std::integral T>
constexpr T littleEndianToHost(T value) {
  return hostToOrder<std::endian::little>(value);
}
template <std::integral T>
constexpr T hostToBigEndian(T value) {
  return hostToOrder<std::endian::big>(value);
}
template <std::integral T>
constexpr T bigEndianToHost(T value) {
  return hostToOrder<std::endian::big>(value);
}

// Reads values stored in `Order` from a span it does not own.
template <std::endian Order>
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
  ByteReader(const void* data, std::size_t size) : data_(static_cast<const std::uint8_t*>(data), size) {}

  std::uint8_t u8() { return read<std::uint8_t>(); }
  std::uint16_t u16() { return read<std::uint16_t>(); }
  std::uint32_t u32() { return read<std::uint32_t>(); }
  std::uint64_t u64() { return read<std::uint64_t>(); }
  std::int8_t i8() { return read<std::int8_t>(); }
  std::int16_t i16() { return read<std::int16_t>(); }
  std::int32_t i32() { return read<std::int32_t>(); }
  std::int64_t i64() { return read<std::int64_t>(); }

  // Copies out.size() bytes into `out`; on failure `out` is left as it was.
  void bytes(std::span<std::uint8_t> out) {
    std::span<const std::uint8_t> in = view(out.size());
    if (!in.empty()) std::memcpy(out.data(), in.data(), in.size());
  }
  // The next `count` bytes without copying them (valid while the data is).
  std::span<const std::uint8_t> view(std::size_t count) {
    if (!fits(count)) return {};
    // Not subspan(position_, count): that takes a count of dynamic_extent
    // for "the rest"; first() takes every count as it is.
    std::span<const std::uint8_t> out = data_.subspan(position_).first(count);
    position_ += count;
    return out;
  }
  void skip(std::size_t count) { view(count); }
  // A length byte, then that many bytes of text (a Pascal string); empty
  // when the text runs past the end.
  std::string pascalString() {
    std::span<const std::uint8_t> text = view(u8());
    return std::string(text.begin(), text.end());
  }

  std::size_t position() const { return position_; }
  std::size_t remaining() const { return data_.size() - position_; }
  bool ok() const { return ok_; }

 private:
  bool fits(std::size_t count) {
    ok_ = ok_ && count <= remaining();
    return ok_;
  }

  template <std::integral T>
  T read() {
    std::span<const std::uint8_t> in = view(sizeof(T));
    if (in.empty()) return 0;
    T value;
    std::memcpy(&value, in.data(), sizeof(T));
    return hostToOrder<Order>(value);
  }

  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

// Writes values in `Order` into a span it does not own.
template <std::endian Order>
class ByteWriter {
 public:
  explicit ByteWriter(std::span<std::uint8_t> data) : data_(data) {}
  ByteWriter(void* data, std::size_t size) : data_(static_cast<std::uint8_t*>(data), size) {}

  void u8(std::uint8_t v) { write(v); }
  void u16(std::uint16_t v) { write(v); }
  void u32(std::uint32_t v) { write(v); }
  void u64(std::uint64_t v) { write(v); }
  void i8(std::int8_t v) { write(v); }
  void i16(std::int16_t v) { write(v); }
  void i32(std::int32_t v) { write(v); }
  void i64(std::int64_t v) { write(v); }

  void bytes(std::span<const std::uint8_t> in) {
    std::span<std::uint8_t> out = reserve(in.size());
    if (!out.empty()) std::memcpy(out.data(), in.data(), in.size());
  }
  // Moves past `count` bytes and leaves them as they are.
  void skip(std::size_t count) { reserve(count); }

  std::size_t position() const { return position_; }
  std::size_t remaining() const { return data_.size() - position_; }
  bool ok() const { return ok_; }
  // The bytes written (or skipped) so far.
  std::span<std::uint8_t> written() const { return data_.first(position_); }

 private:
  std::span<std::uint8_t> reserve(std::size_t count) {
    ok_ = ok_ && count <= remaining();
    if (!ok_) return {};
    std::span<std::uint8_t> out = data_.subspan(position_).first(count);  // as in view()
    position_ += count;
    return out;
  }

  template <std::integral T>
  void write(T value) {
    std::span<std::uint8_t> out = reserve(sizeof(T));
    if (out.empty()) return;
    T ordered = hostToOrder<Order>(value);
    std::memcpy(out.data(), &ordered, sizeof(T));
  }

  std::span<std::uint8_t> data_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

using LittleEndianReader = ByteReader<std::endian::little>;
using LittleEndianWriter = ByteWriter<std::endian::little>;
using BigEndianReader = ByteReader<std::endian::big>;
using BigEndianWriter = ByteWriter<std::endian::big>;

}  // namespace platform
