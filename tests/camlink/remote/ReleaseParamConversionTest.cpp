// The release-control parameters between host order and the compact camera's
// little-endian wire, per control code.
#include "remote/ReleaseParamConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <vector>

#include "ReleaseControlRecords.h"
#include "platform/ByteOrder.h"

namespace camlink {
namespace {

// Tests cover ConvertReleaseSetParam and ConvertReleaseGetParam, which move a control code's block
// between host order and the camera's little-endian wire. They also cover
// ReleaseSetParamRecordBytes and ReleaseGetParamRecordBytes, which give each code's record size.
// Every conversion writes into a 64-byte buffer prefilled with kUntouched. writtenBytes, the span
// up to the last changed byte, shows how far a conversion wrote, and head cuts that span out for
// comparison. Expected wire bytes are built with LittleEndianWriter and expected host bytes with
// memcpy, so the checks hold on either host order.
constexpr UInt8 kUntouched = 0xEE;
using Buffer = std::array<UInt8, 64>;

Buffer untouched() {
  Buffer buffer;
  buffer.fill(kUntouched);
  return buffer;
}

// Bytes written at the start of `out`, counted up to the last changed byte.
std::size_t writtenBytes(const Buffer& out) {
  // Searching from the end finds the last changed byte: a change at index 47 gives 48, and no
  // change gives 0. A final written byte equal to kUntouched would not count.
  auto last = std::find_if(out.rbegin(), out.rend(), [](UInt8 b) { return b != kUntouched; });
  return std::size_t(out.rend() - last);
}

template <class Record>
std::vector<UInt8> bytesOf(const Record& record) {
  std::vector<UInt8> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

std::vector<UInt8> head(const Buffer& buffer, std::size_t count) { return {buffer.begin(), buffer.begin() + count}; }

enum class Moves { nothing, sizeBytes, oneWord };

// The codes of each direction and what they move; every other code below 30
// moves nothing, every code of 30 or more its bytes as they come.
const std::set<UInt32> kSetCopies = {5, 6, 7, 8, 9, 14, 15, 18, 19, 20, 21, 25, 27, 29};
const std::set<UInt32> kSetWords = {12};
const std::set<UInt32> kGetCopies = {5, 6, 8, 10, 14, 15, 18, 20, 22, 23, 24, 27, 28};
const std::set<UInt32> kGetWords = {11, 13, 16, 17, 29};

// Any code from 30 up, such as 35, copies its bytes; so does any code in the copy set.
Moves expectedMove(UInt32 code, const std::set<UInt32>& copies, const std::set<UInt32>& words) {
  if (code >= 30 || copies.count(code)) return Moves::sizeBytes;
  return words.count(code) ? Moves::oneWord : Moves::nothing;
}

using Converter = void (*)(UInt32, const void*, UInt32, void*);

void checkWhatEachCodeMoves(Converter convert, const std::set<UInt32>& copies, const std::set<UInt32>& words) {
  Buffer in;
  // 0xA5 reads the same swapped or not, so the check counts written bytes without caring about
  // order.
  in.fill(0xA5);  // the same bytes in either order
  std::vector<UInt32> codes;
  // Codes 0 to 35 cover both sets and the start of the 30-and-up range; 0xFFFFFFFF checks the top
  // of the range.
  for (UInt32 code = 0; code <= 35; ++code) codes.push_back(code);
  codes.push_back(0xFFFFFFFF);
  for (UInt32 code : codes) {
    for (UInt32 size : {0u, 6u, 60u}) {
      Buffer out = untouched();
      convert(code, in.data(), size, out.data());
      Moves moves = expectedMove(code, copies, words);
      // A one-word code writes 4 bytes whatever the size, even 0. A copying code writes exactly
      // `size` bytes, even past its record: code 7 with 60 writes 60.
      std::size_t expected = moves == Moves::oneWord ? 4 : moves == Moves::sizeBytes ? size : 0;
      EXPECT_EQ(writtenBytes(out), expected) << "code " << code << ", size " << size;
      EXPECT_TRUE(std::all_of(out.begin(), out.begin() + expected, [](UInt8 b) { return b == 0xA5; }));
    }
  }
}

TEST(ReleaseParamConversionTest, EachSetCodeCopiesItsBytesOneWordOrNothing) {
  checkWhatEachCodeMoves(&ConvertReleaseSetParam, kSetCopies, kSetWords);
}

TEST(ReleaseParamConversionTest, EachGetCodeCopiesItsBytesOneWordOrNothing) {
  checkWhatEachCodeMoves(&ConvertReleaseGetParam, kGetCopies, kGetWords);
}

REMOTE_RELEASE_PARAMS sampleReleaseParams() {
  // Values follow field order. One-byte fields get small values. Two-byte fields get a distinct
  // high and low byte. Contrast to Sensitivity get -1 to -4, which appear as 0xFF to 0xFC on the
  // wire.
  return {1,      2,      3,    4,    0x0506, 7,    8,      9,      10,     11,     12,     13,
          14,     0x0F10, 0x11, 0x12, 0x13,   0x14, -1,     -2,     -3,     -4,     0x191A, 0x1B1C,
          0x1D1E, 0x1F20, 0x21, 0x22, 0x23,   0x24, 0x2526, 0x2728, 0x292A, 0x2B2C, 0x2D2E, 0x2F30};
}

const std::vector<UInt8> kReleaseParamsWire = {
    0x01, 0x02, 0x03, 0x04, 0x06, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x10, 0x0F,
    0x11, 0x12, 0x13, 0x14, 0xFF, 0xFE, 0xFD, 0xFC, 0x1A, 0x19, 0x1C, 0x1B, 0x1E, 0x1D, 0x20, 0x1F,
    0x21, 0x22, 0x23, 0x24, 0x26, 0x25, 0x28, 0x27, 0x2A, 0x29, 0x2C, 0x2B, 0x2E, 0x2D, 0x30, 0x2F,
};

TEST(ReleaseParamConversionTest, ReleaseParamsGoOutWithCode7AndComeBackWithCode10) {
  REMOTE_RELEASE_PARAMS params = sampleReleaseParams();
  Buffer wire = untouched();
  ConvertReleaseSetParam(7, &params, sizeof params, wire.data());
  EXPECT_EQ(head(wire, 48), kReleaseParamsWire);
  EXPECT_EQ(writtenBytes(wire), 48u);

  Buffer host = untouched();
  ConvertReleaseGetParam(10, kReleaseParamsWire.data(), 48, host.data());
  EXPECT_EQ(head(host, 48), bytesOf(params));
  EXPECT_EQ(writtenBytes(host), 48u);
}

EXT_RELEASE_PARAM sampleExtParams() {
  EXT_RELEASE_PARAM params{};
  params.sizeOfThis = sizeof params;
  params.version = 0x01020304;
  // After the two four-byte words come 18 two-byte fields, DispAV to ColorMatrix: 8 + 36 = 44
  // bytes, filled in one memcpy.
  UInt16 values[18];
  for (UInt16 i = 0; i < 18; ++i) values[i] = UInt16(0xA000 + i);
  std::memcpy(reinterpret_cast<UInt8*>(&params) + offsetof(EXT_RELEASE_PARAM, DispAV), values, sizeof values);
  return params;
}

std::vector<UInt8> extParamsWire() {
  std::vector<UInt8> wire(44);
  platform::LittleEndianWriter out(wire.data(), wire.size());
  out.u32(44);
  out.u32(0x01020304);
  for (UInt16 i = 0; i < 18; ++i) out.u16(UInt16(0xA000 + i));
  return wire;
}

TEST(ReleaseParamConversionTest, ExtendedParamsGoOutWithCode19AndComeBackWithCode18) {
  EXT_RELEASE_PARAM params = sampleExtParams();
  Buffer wire = untouched();
  ConvertReleaseSetParam(19, &params, sizeof params, wire.data());
  EXPECT_EQ(head(wire, 44), extParamsWire());
  EXPECT_EQ(writtenBytes(wire), 44u);

  Buffer host = untouched();
  ConvertReleaseGetParam(18, extParamsWire().data(), 44, host.data());
  EXPECT_EQ(head(host, 44), bytesOf(params));
}

struct WireCase {
  const char* what;
  UInt32 code;
  std::vector<UInt8> in;
  UInt32 size;
  std::vector<UInt8> out;  // everything the converter writes
};

TEST(ReleaseParamConversionTest, SmallerRecordsGoOutInWireOrder) {
  // Only mode is swapped; the two path bytes go as they stand.
  REMOTE_RELEASE_TRANSFER_MODE mode{0x1234, {'A', 'B'}};
  _REMOTE_RELEASE_RESET_CONDITION reset{0x01020304};
  const UInt16 five[5] = {0x0102, 0x0304, 0x0506, 0x0708, 0x090A};
  UInt32 first = 0x0A0B0C0D;
  std::vector<UInt8> firstThenBytes = bytesOf(first);
  // The first four bytes are a host-order word and the next four are plain bytes; codes 18, 21 and
  // 27 swap only the word.
  for (UInt8 byte : {1, 2, 3, 4}) firstThenBytes.push_back(byte);
  const std::vector<UInt8> fiveWire = {0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07, 0x0A, 0x09};
  const std::vector<UInt8> firstWire = {0x0D, 0x0C, 0x0B, 0x0A, 1, 2, 3, 4};
  const WireCase cases[] = {
      {"transfer mode", 9, bytesOf(mode), 4, {0x34, 0x12, 'A', 'B'}},
      {"reset condition, whatever the size", 12, bytesOf(reset), 0, {0x04, 0x03, 0x02, 0x01}},
      {"five values, code 14", 14, bytesOf(five), 10, fiveWire},
      {"five values, code 15", 15, bytesOf(five), 10, fiveWire},
      {"first word, code 18", 18, firstThenBytes, 8, firstWire},
      {"first word, code 21", 21, firstThenBytes, 8, firstWire},
      {"first word, code 27", 27, firstThenBytes, 8, firstWire},
  };
  for (const WireCase& c : cases) {
    Buffer out = untouched();
    ConvertReleaseSetParam(c.code, c.in.data(), c.size, out.data());
    EXPECT_EQ(head(out, writtenBytes(out)), c.out) << c.what;
  }
}

TEST(ReleaseParamConversionTest, SmallerRecordsComeBackInHostOrder) {
  const UInt16 halves[2] = {0x1234, 0x5678};
  UInt32 word = 0x01020304;
  const UInt16 five[5] = {0x0102, 0x0304, 0x0506, 0x0708, 0x090A};
  UInt16 firstShort = 0x1234;
  std::vector<UInt8> shortThenByte = bytesOf(firstShort);
  shortThenByte.push_back(0x56);
  const std::vector<UInt8> wordWire = {0x04, 0x03, 0x02, 0x01};
  const WireCase cases[] = {
      {"two halves, code 11", 11, {0x34, 0x12, 0x78, 0x56}, 4, bytesOf(halves)},
      {"one word, code 13", 13, wordWire, 4, bytesOf(word)},
      {"one word, code 16", 16, wordWire, 4, bytesOf(word)},
      {"one word, code 17", 17, wordWire, 4, bytesOf(word)},
      {"one word whatever the size, code 29", 29, wordWire, 2, bytesOf(word)},
      {"five values, code 14", 14, {0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07, 0x0A, 0x09}, 10, bytesOf(five)},
      {"first value, code 27", 27, {0x34, 0x12, 0x56}, 3, shortThenByte},
      {"nothing returned, code 27", 27, {0x34, 0x12}, 0, {}},
  };
  for (const WireCase& c : cases) {
    Buffer out = untouched();
    ConvertReleaseGetParam(c.code, c.in.data(), c.size, out.data());
    EXPECT_EQ(head(out, writtenBytes(out)), c.out) << c.what;
  }
}

// A value list as the camera sends it: the head, then the values.
std::vector<UInt8> valueListWire(UInt32 count, UInt32 type, const std::vector<UInt8>& values) {
  // The head is 8 bytes: the count, then the type.
  std::vector<UInt8> wire(kParamValueListHeadBytes + values.size());
  platform::LittleEndianWriter out(wire.data(), wire.size());
  out.u32(count);
  out.u32(type);
  out.bytes(values);
  return wire;
}

std::vector<UInt8> valueListHost(UInt32 count, UInt32 type, const std::vector<UInt8>& values) {
  // This is the same layout in host order, with the values already as the converter should leave
  // them.
  std::vector<UInt8> host(kParamValueListHeadBytes + values.size());
  std::memcpy(host.data(), &count, 4);
  std::memcpy(host.data() + 4, &type, 4);
  for (std::size_t i = 0; i < values.size(); ++i) host[kParamValueListHeadBytes + i] = values[i];
  return host;
}

template <class T>
std::vector<UInt8> hostValues(std::initializer_list<T> values) {
  // Each value is copied as its host bytes, in the order given.
  std::vector<UInt8> bytes(values.size() * sizeof(T));
  std::size_t at = 0;
  for (T value : values) {
    std::memcpy(bytes.data() + at, &value, sizeof(T));
    at += sizeof(T);
  }
  return bytes;
}

TEST(ReleaseParamConversionTest, AValueListComesBackWithTheValuesTheBytesHold) {
  // The size given to the converter is the 8-byte head plus the bytes received. The stated count
  // does not decide how far it writes: 1000 claimed over 5 bytes gives 13 bytes, and 1 claimed
  // over 4 bytes gives 12. A cut head comes back as the received bytes.
  const WireCase cases[] = {
      {"16-bit values", 28, valueListWire(3, 4, {0x01, 0x80, 0x02, 0x00, 0xFF, 0xFF}), 14,
       valueListHost(3, 4, hostValues<UInt16>({0x8001, 2, 0xFFFF}))},
      {"signed 16-bit values", 28, valueListWire(1, 3, {0xFE, 0xFF}), 10,
       valueListHost(1, 3, hostValues<SInt16>({-2}))},
      {"32-bit values", 28, valueListWire(2, 6, {1, 2, 3, 4, 5, 6, 7, 8}), 16,
       valueListHost(2, 6, hostValues<UInt32>({0x04030201, 0x08070605}))},
      {"signed 32-bit value", 28, valueListWire(1, 5, {0xFF, 0xFF, 0xFF, 0xFF}), 12,
       valueListHost(1, 5, hostValues<SInt32>({-1}))},
      {"image-type triples: bytes as they are", 28, valueListWire(6, 2, {1, 2, 3, 4, 5, 6}), 14,
       valueListHost(6, 2, {1, 2, 3, 4, 5, 6})},
      {"an unknown type: values as they are", 28, valueListWire(2, 9, {1, 2}), 10, valueListHost(2, 9, {1, 2})},
      {"more values claimed than received", 28, valueListWire(1000, 4, {0x01, 0x00, 0x02, 0x00, 0x03}), 13,
       valueListHost(1000, 4, {0x01, 0x00, 0x02, 0x00, 0x03})},
      {"fewer values claimed than received", 28, valueListWire(1, 4, {0x01, 0x00, 0x02, 0x00}), 12,
       valueListHost(1, 4, {0x01, 0x00, 0x02, 0x00})},
      {"a cut head", 28, {0x03, 0x00, 0x00, 0x00, 0x04}, 5, {0x03, 0x00, 0x00, 0x00, 0x04}},
      {"nothing returned", 28, valueListWire(3, 4, {}), 0, {}},
  };
  for (const WireCase& c : cases) {
    Buffer out = untouched();
    ConvertReleaseGetParam(c.code, c.in.data(), c.size, out.data());
    EXPECT_EQ(head(out, writtenBytes(out)), c.out) << c.what;
  }
}

TEST(ReleaseParamConversionTest, ACutRecordIsCopiedAsFarAsItGoesAndNoFurther) {
  REMOTE_RELEASE_PARAMS params = sampleReleaseParams();
  Buffer wire = untouched();
  // 25 bytes cut ParameterSet (24..25) in half: its first byte goes as it stands.
  ConvertReleaseSetParam(7, &params, 25, wire.data());
  std::vector<UInt8> expected(kReleaseParamsWire.begin(), kReleaseParamsWire.begin() + 24);
  expected.push_back(bytesOf(params)[24]);
  EXPECT_EQ(head(wire, writtenBytes(wire)), expected);

  // 6 bytes: sizeOfThis whole, half of version as it stands.
  std::vector<UInt8> extWire = extParamsWire();
  Buffer host = untouched();
  // Of version, only bytes 4 and 5 arrive, and they are copied unswapped.
  ConvertReleaseGetParam(18, extWire.data(), 6, host.data());
  std::vector<UInt8> extExpected = bytesOf(UInt32(44));
  extExpected.push_back(extWire[4]);
  extExpected.push_back(extWire[5]);
  EXPECT_EQ(head(host, writtenBytes(host)), extExpected);
}

TEST(ReleaseParamConversionTest, NullPointersConvertNothing) {
  Buffer out = untouched();
  ConvertReleaseSetParam(12, nullptr, 4, out.data());
  // A null source writes nothing at all to out.
  ConvertReleaseGetParam(10, nullptr, 48, out.data());
  EXPECT_EQ(writtenBytes(out), 0u);
  REMOTE_RELEASE_PARAMS params = sampleReleaseParams();
  // Both calls pass a null destination; they are only run to show they return.
  ConvertReleaseSetParam(7, &params, sizeof params, nullptr);
  ConvertReleaseGetParam(11, &params, 4, nullptr);
}

TEST(ReleaseParamConversionTest, RecordSizesPerCode) {
  struct Row {
    UInt32 code;
    UInt32 sends;
    UInt32 fills;
  };
  const Row rows[] = {
      {0, 0, 0},  {5, 0, 0},    {7, 48, 0},   {9, 4, 0},  {10, 0, 48}, {11, 0, 4},  {12, 4, 0},
      {13, 0, 4}, {14, 10, 10}, {15, 10, 10}, {16, 0, 4}, {17, 0, 4},  {18, 4, 44}, {19, 44, 0},
      {21, 4, 0}, {22, 0, 0},   {27, 4, 2},   {28, 0, 8}, {29, 0, 4},  {30, 0, 0},  {0xFFFFFFFF, 0, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ReleaseSetParamRecordBytes(row.code), row.sends) << row.code;
    EXPECT_EQ(ReleaseGetParamRecordBytes(row.code), row.fills) << row.code;
  }
}

}  // namespace
}  // namespace camlink
