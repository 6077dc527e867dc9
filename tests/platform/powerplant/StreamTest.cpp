// Typed reads of streams: big-endian fields, Pascal strings, and reads past
// the end that throw and leave the marker where it was.
#include "LException.h"
#include "PowerPlantFixture.h"

namespace powerplanttest {
namespace {

// A 1-byte 0xFE read as SInt8 gives -2. The bool takes one byte, and the Point reads v and then h.
TEST(StreamTest, ReadsBigEndianFieldsOfEachWidth) {
  LDataStream stream = StreamOf({{1, 0xFE}, {2, 0xFFFE}, {4, 0x12345678}, {1, 1}, {2, 10}, {2, 20}});
  SInt8 s8;
  UInt16 u16;
  SInt32 s32;
  bool flag;
  Point point;
  stream >> s8 >> u16 >> s32 >> flag >> point;
  EXPECT_EQ(s8, -2);
  EXPECT_EQ(u16, 0xFFFE);
  EXPECT_EQ(s32, 0x12345678);
  EXPECT_TRUE(flag);
  EXPECT_EQ(point.v, 10);
  EXPECT_EQ(point.h, 20);
  EXPECT_TRUE(stream.AtEnd());
}

TEST(StreamTest, WrittenFieldsReadBack) {
  LDataStream stream;
  // Writing a Pascal string writes its length byte and then its characters.
  stream << SInt16(-300) << UInt32(0xCAFEF00D)
         << reinterpret_cast<const unsigned char*>(
                "\x03"
                "abc");
  // Rewinds so the fields read back from the start.
  stream.SetMarker(0);
  SInt16 word;
  UInt32 longWord;
  stream >> word >> longWord;
  EXPECT_EQ(word, -300);
  EXPECT_EQ(longWord, 0xCAFEF00Du);
  EXPECT_EQ(stream.ReadPString(), "abc");
}

struct ShortRead {
  const char* name;
  std::initializer_list<std::pair<int, SInt64>> bytes;
  void (*read)(LStream& stream);
};

TEST(StreamTest, ReadsPastTheEndThrowAndKeepTheMarker) {
  // Each stream is short of its read: a long needs 4 bytes and gets 3, a point needs 4 and gets 2,
  // and a rect needs 8 and gets 6. The string claims 5 characters and has 2, and the empty stream
  // has none.
  const ShortRead cases[] = {
      {"long from 3 bytes",
       {{1, 1}, {2, 2}},
       [](LStream& s) {
         SInt32 v;
         s >> v;
       }},
      {"point from 2 bytes",
       {{2, 7}},
       [](LStream& s) {
         Point p;
         s >> p;
       }},
      {"rect from 6 bytes",
       {{2, 1}, {2, 2}, {2, 3}},
       [](LStream& s) {
         Rect r;
         s >> r;
       }},
      {"string longer than the stream",
       {{1, 5}, {2, 0x4142}},
       [](LStream& s) {
         Str255 p;
         s >> p;
       }},
      {"empty stream",
       {},
       [](LStream& s) {
         UInt8 v;
         s >> v;
       }},
  };
  for (const ShortRead& c : cases) {
    SCOPED_TRACE(c.name);
    LDataStream stream = StreamOf(c.bytes);
    try {
      c.read(stream);
      ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), err_StreamEnd);
    }
    // The marker stays at 0, so a failed read consumes nothing, not even the bytes that were
    // there.
    EXPECT_EQ(stream.GetMarker(), 0);
  }
}

TEST(StreamTest, ThrowIfNilThrowsTheNilPointerCode) {
  int value = 0;
  // A non-null pointer comes back unchanged.
  EXPECT_EQ(ThrowIfNil_(&value), &value);
  try {
    ThrowIfNil_(static_cast<int*>(nullptr));
    ADD_FAILURE() << "no exception";
  } catch (const LException& e) {
    // Checked against the literal four-char code rather than a named constant.
    EXPECT_EQ(e.GetErrorCode(), FOUR_CHAR_CODE("nilP"));
  }
}

}  // namespace
}  // namespace powerplanttest
