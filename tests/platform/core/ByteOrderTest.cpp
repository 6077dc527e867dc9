/*
 * Tests the byte-order readers and writers over fixed spans: each width read in little- and
 * big-endian order, signed values, round trips and views into the data. A read or write that would
 * run past its span gives zero or writes nothing, keeps its position and leaves the object failed,
 * and later calls fail too even when they would fit. Host conversions and byteSwap are checked
 * against raw byte layouts copied out with memcpy.
 */
#include "platform/ByteOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using namespace platform;

// Fifteen bytes are 1 + 2 + 4 + 8, so one read of each unsigned width uses up the sample exactly.
constexpr std::array<std::uint8_t, 15> kSample = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                                  0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};

TEST(ByteOrderTest, LittleEndianReaderTakesLowByteFirst) {
  LittleEndianReader reader(kSample);
  EXPECT_EQ(reader.u8(), 0x01u);
  // After u8 takes 0x01, u16 takes 0x02 then 0x03, and low byte first gives 0x0302.
  EXPECT_EQ(reader.u16(), 0x0302u);
  EXPECT_EQ(reader.u32(), 0x07060504u);
  EXPECT_EQ(reader.u64(), 0x0F0E0D0C0B0A0908u);
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(reader.position(), kSample.size());
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ByteOrderTest, BigEndianReaderTakesHighByteFirst) {
  BigEndianReader reader(kSample);
  EXPECT_EQ(reader.u8(), 0x01u);
  EXPECT_EQ(reader.u16(), 0x0203u);
  EXPECT_EQ(reader.u32(), 0x04050607u);
  EXPECT_EQ(reader.u64(), 0x08090A0B0C0D0E0Fu);
  EXPECT_TRUE(reader.ok());
}

TEST(ByteOrderTest, SignedValuesReadAsTwosComplement) {
  // Big-endian: FF is -1; FF FE is -2; FF FF FF FD is -3; FC then seven FF is 0xFCFFFFFFFFFFFFFF,
  // whose negation is 0x0300000000000001.
  constexpr std::array<std::uint8_t, 15> kNegatives = {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0xFC,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  BigEndianReader reader(kNegatives);
  EXPECT_EQ(reader.i8(), -1);
  EXPECT_EQ(reader.i16(), -2);
  EXPECT_EQ(reader.i32(), -3);
  EXPECT_EQ(reader.i64(), -0x0300000000000001);
  EXPECT_TRUE(reader.ok());
}

// Writes one value of each kind, then reads them back with the same order.
template <std::endian Order>
void expectRoundTrip() {
  std::array<std::uint8_t, 30> buffer{};
  ByteWriter<Order> writer(buffer);
  writer.u8(0xAB);
  writer.u16(0xBEEF);
  writer.u32(0xDEADBEEF);
  writer.u64(0x0123456789ABCDEF);
  writer.i8(-7);
  writer.i16(-300);
  writer.i32(-70000);
  writer.bytes(std::array<std::uint8_t, 2>{0x11, 0x22});
  ASSERT_TRUE(writer.ok());
  // 1 + 2 + 4 + 8 + 1 + 2 + 4 + 2 makes 24 of the buffer's 30 bytes. written() gives only that
  // prefix, so the reader below ends with nothing left.
  ASSERT_EQ(writer.written().size(), 24u);

  ByteReader<Order> reader(writer.written());
  EXPECT_EQ(reader.u8(), 0xABu);
  EXPECT_EQ(reader.u16(), 0xBEEFu);
  EXPECT_EQ(reader.u32(), 0xDEADBEEFu);
  EXPECT_EQ(reader.u64(), 0x0123456789ABCDEFu);
  EXPECT_EQ(reader.i8(), -7);
  EXPECT_EQ(reader.i16(), -300);
  EXPECT_EQ(reader.i32(), -70000);
  std::array<std::uint8_t, 2> tail{};
  reader.bytes(tail);
  EXPECT_EQ(tail, (std::array<std::uint8_t, 2>{0x11, 0x22}));
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ByteOrderTest, WrittenValuesReadBackInBothOrders) {
  expectRoundTrip<std::endian::little>();
  expectRoundTrip<std::endian::big>();
}

TEST(ByteOrderTest, WritersLayOutBytesInTheirOrder) {
  std::array<std::uint8_t, 4> little{};
  std::array<std::uint8_t, 4> big{};
  // Temporaries write straight into the arrays they wrap.
  LittleEndianWriter(little).u32(0x11223344);
  BigEndianWriter(big).u32(0x11223344);
  EXPECT_EQ(little, (std::array<std::uint8_t, 4>{0x44, 0x33, 0x22, 0x11}));
  EXPECT_EQ(big, (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));
}

TEST(ByteOrderTest, ReadPastTheEndFailsForGoodAndConsumesNothing) {
  // Three bytes: u16 fits, then u32 needs 4 with 1 left, so it fails, gives 0 and leaves the
  // position at 2.
  LittleEndianReader reader{std::span(kSample).first(3)};
  EXPECT_EQ(reader.u16(), 0x0201u);
  EXPECT_EQ(reader.u32(), 0u);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.position(), 2u);
  // Sticky: even a read that would fit now fails.
  EXPECT_EQ(reader.u8(), 0u);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.position(), 2u);
}

TEST(ByteOrderTest, ShortReadsOfEveryKindFail) {
  struct Case {
    const char* what;
    void (*read)(BigEndianReader&);
  };
  // Each read needs more than the single byte there. It must not take even that byte, and bytes
  // must leave its 0xEE output untouched.
  const Case cases[] = {
      {"u16", [](BigEndianReader& r) { r.u16(); }},
      {"u32", [](BigEndianReader& r) { r.u32(); }},
      {"u64", [](BigEndianReader& r) { r.u64(); }},
      {"i64", [](BigEndianReader& r) { r.i64(); }},
      {"skip", [](BigEndianReader& r) { r.skip(2); }},
      {"view", [](BigEndianReader& r) { EXPECT_TRUE(r.view(2).empty()); }},
      {"bytes",
       [](BigEndianReader& r) {
         std::array<std::uint8_t, 2> out = {0xEE, 0xEE};
         r.bytes(out);
         EXPECT_EQ(out, (std::array<std::uint8_t, 2>{0xEE, 0xEE}));
       }},
  };
  for (const Case& c : cases) {
    BigEndianReader reader{std::span(kSample).first(1)};
    c.read(reader);
    EXPECT_FALSE(reader.ok()) << c.what;
    EXPECT_EQ(reader.position(), 0u) << c.what;
  }
}

TEST(ByteOrderTest, HugeSkipFailsInsteadOfWrapping) {
  BigEndianReader reader(kSample);
  reader.skip(4);
  // 4 + SIZE_MAX wraps to 3 in size_t, so a skip that added before checking would land inside the
  // span.
  reader.skip(SIZE_MAX);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.position(), 4u);
}

TEST(ByteOrderTest, WriterNeverTouchesBytesOutsideItsSpan) {
  std::array<std::uint8_t, 8> buffer;
  buffer.fill(0xCC);
  // Covers bytes 2 to 4. The first u16 fills bytes 2 and 3. The second needs 2 bytes with only 1
  // left, so byte 4 keeps 0xCC, and the u8 after it is refused even though it would fit.
  LittleEndianWriter writer{std::span(buffer).subspan(2, 3)};
  writer.u16(0x2211);
  writer.u16(0x4433);
  EXPECT_FALSE(writer.ok());
  writer.u8(0x55);
  EXPECT_FALSE(writer.ok());
  EXPECT_EQ(writer.position(), 2u);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 8>{0xCC, 0xCC, 0x11, 0x22, 0xCC, 0xCC, 0xCC, 0xCC}));
}

TEST(ByteOrderTest, ViewGivesTheBytesInPlace) {
  LittleEndianReader reader(kSample);
  reader.skip(1);
  // The view points into the reader's own data, not a copy, and still moves the position on by its
  // length.
  std::span<const std::uint8_t> view = reader.view(4);
  ASSERT_EQ(view.size(), 4u);
  EXPECT_EQ(view.data(), kSample.data() + 1);
  EXPECT_EQ(reader.position(), 5u);
}

TEST(ByteOrderTest, PascalStringsStopAtTheirLengthAndNeverRunPastTheEnd) {
  // {2, 'o', 'k'} gives "ok". {0} gives an empty string and is still a success. {9, ...} fails,
  // because only 2 bytes follow.
  const std::array<std::uint8_t, 7> bytes = {2, 'o', 'k', 0, 9, 'x', 'y'};
  BigEndianReader reader(bytes);
  EXPECT_EQ(reader.pascalString(), "ok");
  EXPECT_EQ(reader.pascalString(), "");
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(reader.pascalString(), "");  // claims 9 bytes, 2 are left
  EXPECT_FALSE(reader.ok());
}

TEST(ByteOrderTest, SkippedBytesKeepTheirContent) {
  std::array<std::uint8_t, 4> buffer = {9, 9, 9, 9};
  // The pointer-and-size form. skip moves past bytes without writing them, so the first two keep
  // their 9s.
  BigEndianWriter writer(buffer.data(), buffer.size());
  writer.skip(2);
  writer.u16(0x0102);
  EXPECT_TRUE(writer.ok());
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{9, 9, 1, 2}));
}

TEST(ByteOrderTest, HostConversionsGiveTheStoredByteOrder) {
  std::uint32_t little = hostToLittleEndian(std::uint32_t(0x11223344));
  std::uint32_t big = hostToBigEndian(std::uint32_t(0x11223344));
  std::array<std::uint8_t, 4> littleBytes;
  std::array<std::uint8_t, 4> bigBytes;
  std::memcpy(littleBytes.data(), &little, 4);
  std::memcpy(bigBytes.data(), &big, 4);
  EXPECT_EQ(littleBytes, (std::array<std::uint8_t, 4>{0x44, 0x33, 0x22, 0x11}));
  EXPECT_EQ(bigBytes, (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(littleEndianToHost(little), 0x11223344u);
  EXPECT_EQ(bigEndianToHost(big), 0x11223344u);
  // A signed value round trips through the big-endian conversions with its sign.
  EXPECT_EQ(bigEndianToHost(hostToBigEndian(std::int16_t(-2))), -2);
  EXPECT_EQ(byteSwap(std::uint64_t(0x0102030405060708)), 0x0807060504030201u);
}

}  // namespace
