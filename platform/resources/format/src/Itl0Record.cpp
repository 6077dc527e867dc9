/*
 * Converts an Itl0Record to and from a fixed big-endian byte layout. encodeItl0 writes the fields
 * in one order, with character arrays going out byte by byte, and decodeItl0 reads them back in
 * exactly that order. Adding or moving a field means changing both functions the same way. The
 * field widths are 3 + 3 + 6 + 4 + 4 + 1 + 8 + 1 + 2, which makes 32 bytes.
 */
#include "platform/resources/Itl0Record.h"

#include "platform/ByteOrder.h"

namespace platform::resources {
namespace {

template <std::size_t N>
void writeChars(platform::BigEndianWriter& out, const std::array<char, N>& chars) {
  // Casting to UInt8 keeps the char's bit pattern, so a negative signed char such as -1 goes out
  // as 0xFF.
  for (char c : chars) out.u8(UInt8(c));
}

template <std::size_t N>
std::array<char, N> readChars(platform::BigEndianReader& in) {
  std::array<char, N> chars{};
  for (char& c : chars) c = char(in.u8());
  return chars;
}

}  // namespace

std::array<UInt8, kItl0RecordBytes> encodeItl0(const Itl0Record& r) {
  std::array<UInt8, kItl0RecordBytes> bytes{};
  platform::BigEndianWriter out(bytes);
  out.u8(UInt8(r.decimalPoint));
  out.u8(UInt8(r.thousandsSeparator));
  out.u8(UInt8(r.listSeparator));
  writeChars(out, r.currencySymbol);
  out.u8(r.currencyFormat);
  out.u8(r.dateOrder);
  out.u8(r.shortDateFormat);
  out.u8(UInt8(r.dateSeparator));
  out.u8(r.timeCycle);
  out.u8(r.timeFormat);
  writeChars(out, r.morning);
  writeChars(out, r.evening);
  out.u8(UInt8(r.timeSeparator));
  writeChars(out, r.timeSuffix);
  out.u8(r.metricSystem);
  out.u16(r.version);
  return bytes;
}

std::optional<Itl0Record> decodeItl0(std::span<const UInt8> bytes) {
  // Longer input is accepted, and bytes past the record's size are ignored.
  if (bytes.size() < kItl0RecordBytes) return std::nullopt;
  // Every read below lies inside the checked 32 bytes.
  platform::BigEndianReader in(bytes);
  Itl0Record r;
  r.decimalPoint = char(in.u8());
  r.thousandsSeparator = char(in.u8());
  r.listSeparator = char(in.u8());
  r.currencySymbol = readChars<3>(in);
  r.currencyFormat = in.u8();
  r.dateOrder = in.u8();
  r.shortDateFormat = in.u8();
  r.dateSeparator = char(in.u8());
  r.timeCycle = in.u8();
  r.timeFormat = in.u8();
  r.morning = readChars<4>(in);
  r.evening = readChars<4>(in);
  r.timeSeparator = char(in.u8());
  r.timeSuffix = readChars<8>(in);
  r.metricSystem = in.u8();
  // version is the last field, a 16-bit big-endian value taking the final two bytes.
  r.version = in.u16();
  return r;
}

}  // namespace platform::resources
