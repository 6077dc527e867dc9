/*
 * Tests the resource container codec. encodeResourceFile turns Resource records into bytes, and
 * decodeResourceFile parses bytes back into an optional vector, setting a reason through an
 * optional string pointer when it refuses them. The tests check four things. A round trip returns
 * the resources sorted by type and then by ID. One resource encodes to an exact byte layout. The
 * encoder throws on a repeated type and ID. The decoder refuses every truncated prefix and a table
 * of single-field corruptions.
 */
#include "platform/resources/ResourceContainer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace platform::resources;

// Covers the edge cases at once: two resources of one type, a negative ID, an empty name and empty
// data.
std::vector<Resource> sampleResources() {
  return {
      {FOUR_CHAR_CODE("STR#"), 16100, "Preferences", {0, 1, 3, 'a', 'b', 'c'}},
      {FOUR_CHAR_CODE("CRTR"), 16001, "", {'C', 'L', 'N', 'K'}},
      {FOUR_CHAR_CODE("CRTR"), -5, "negative", {}},
  };
}

void expectSameResource(const Resource& a, const Resource& b) {
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.data, b.data);
}

TEST(ResourceContainer, RoundTripKeepsEveryResourceInTypeThenIdOrder) {
  auto decoded = decodeResourceFile(encodeResourceFile(sampleResources()));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->size(), 3u);
  auto expected = sampleResources();
  // CRTR sorts before STR#, and ID -5 before 16001, so IDs are ordered as signed numbers.
  expectSameResource((*decoded)[0], expected[2]);
  expectSameResource((*decoded)[1], expected[1]);
  expectSameResource((*decoded)[2], expected[0]);
}

TEST(ResourceContainer, EncodesTheDocumentedLayout) {
  // With a 28-byte header and one 20-byte index entry, the name area starts at 48. The name is
  // stored as a length byte and its text (1, 'N'), which is 2 bytes, so data starts at 50. ID
  // 0x0102 is written high byte first as 1, 2, and both offsets are relative to their own areas,
  // so both are 0 here.
  std::vector<UInt8> bytes = encodeResourceFile({{FOUR_CHAR_CODE("abcd"), 0x0102, "N", {0xEE, 0xFF}}});
  std::vector<UInt8> expected = {
      'C', 'L', 'R',  'F',  0, 1, 0, 0,              // magic, version, reserved
      0,   0,   0,    1,                             // count
      0,   0,   0,    48,   0, 0, 0, 2,              // name area at 28 + 20, 2 bytes
      0,   0,   0,    50,   0, 0, 0, 2,              // data area after it, 2 bytes
      'a', 'b', 'c',  'd',  1, 2, 0, 0,              // type, ID, reserved
      0,   0,   0,    0,    0, 0, 0, 0, 0, 0, 0, 2,  // name offset, data offset, data length
      1,   'N', 0xEE, 0xFF,
  };
  EXPECT_EQ(bytes, expected);
}

TEST(ResourceContainer, EncoderRefusesTheSameTypeAndIdTwice) {
  auto resources = sampleResources();
  // Appends a copy of the first resource, so one type and ID pair now appears twice.
  resources.push_back(resources[0]);
  EXPECT_THROW(encodeResourceFile(resources), std::invalid_argument);
}

TEST(ResourceContainer, EveryTruncationIsRefused) {
  std::vector<UInt8> bytes = encodeResourceFile(sampleResources());
  // Every proper prefix, from the empty file to one byte short, must be refused, and each refusal
  // must give a non-empty reason.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    std::string why;
    EXPECT_FALSE(decodeResourceFile(std::span(bytes).first(length), &why)) << "length " << length;
    EXPECT_FALSE(why.empty());
  }
}

// Field offsets in a file encoded from one resource with a name.
constexpr std::size_t kCountOffset = 8;
// Header fields hold the name area's offset at 12 and length at 16, and the data area's offset at
// 20 and length at 24.
constexpr std::size_t kNamesOffsetField = 12;
constexpr std::size_t kDataLengthField = 24;
// Each index entry holds a type (4 bytes), ID (2), reserved (2), name offset at +8, data offset at
// +12 and data length at +16.
constexpr std::size_t kFirstEntry = kResourceFileHeaderBytes;

// Writes high byte first, so 0x10000000 becomes 10 00 00 00.
void putU32(std::vector<UInt8>& bytes, std::size_t at, UInt32 value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = UInt8(value >> (24 - 8 * i));
}

struct Corruption {
  const char* what;
  void (*apply)(std::vector<UInt8>& bytes);
};

TEST(ResourceContainer, CorruptFieldsAreRefused) {
  const Corruption corruptions[] = {
      {"bad magic", [](auto& b) { b[0] = 'X'; }},
      {"unknown version", [](auto& b) { b[5] = 2; }},
      {"reserved header field", [](auto& b) { b[7] = 1; }},
      {"count beyond the file", [](auto& b) { putU32(b, kCountOffset, 0x10000000); }},
      {"name area beyond the file", [](auto& b) { putU32(b, kNamesOffsetField, 0xFFFFFFF0); }},
      {"data area longer than the file", [](auto& b) { putU32(b, kDataLengthField, 0xFFFFFFFF); }},
      {"reserved index field", [](auto& b) { b[kFirstEntry + 7] = 1; }},
      {"name offset outside the name area", [](auto& b) { putU32(b, kFirstEntry + 8, 1000); }},
      {"data offset outside the data area", [](auto& b) { putU32(b, kFirstEntry + 12, 0xFFFFFFFE); }},
      {"data length outside the data area", [](auto& b) { putU32(b, kFirstEntry + 16, 1000); }},
      {"index out of order", [](auto& b) { b[kFirstEntry + kResourceIndexEntryBytes] = 0; }},
  };
  // Each corruption starts from a fresh encoding that first decodes cleanly, so the refusal comes
  // from the one changed field alone.
  for (const Corruption& c : corruptions) {
    std::vector<UInt8> bytes = encodeResourceFile(sampleResources());
    ASSERT_TRUE(decodeResourceFile(bytes));
    c.apply(bytes);
    EXPECT_FALSE(decodeResourceFile(bytes)) << c.what;
  }
}

TEST(ResourceContainer, NameRunningPastItsAreaIsRefused) {
  std::vector<UInt8> bytes = encodeResourceFile({{FOUR_CHAR_CODE("abcd"), 1, "N", {}}});
  // Offset 48 is the first byte of the name area in a one-resource file, and a length of 200 runs
  // far past its 2 bytes.
  bytes[48] = 200;  // the name's length byte
  std::string why;
  EXPECT_FALSE(decodeResourceFile(bytes, &why));
  EXPECT_EQ(why, "name runs past the end of the name area");
}

// An empty list encodes to a file the decoder accepts, giving a present but empty vector.
TEST(ResourceContainer, EmptyFileHoldsNoResources) {
  auto decoded = decodeResourceFile(encodeResourceFile({}));
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->empty());
}

}  // namespace
