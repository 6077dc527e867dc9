/*
 * Tests CharacterByteType, which classifies the byte at an offset as a single byte, or as the
 * first or last byte of a two-byte character. Text starts in the Roman default, where every byte
 * is single; some tests switch the system script to Japanese with setSystemScript, where lead and
 * trail bytes pair up from the start of the text. TearDown resets platform state so a script
 * change does not carry into the next test.
 */
#include <gtest/gtest.h>

#include "Script.h"
#include "platform/PlatformTesting.h"
#include "platform/script/ScriptTesting.h"

namespace {

class CharacterByteTypeTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }
};

TEST_F(CharacterByteTypeTest, RomanTextIsOneByteACharacter) {
  // Bytes above 0x7F still count as single bytes when the script is Roman.
  char text[] = "Owner \x8A\x9F\xE0";
  for (SInt16 i = 0; i < SInt16(sizeof text - 1); ++i)
    EXPECT_EQ(CharacterByteType(text, i, smSystemScript), smSingleByte) << i;
}

TEST_F(CharacterByteTypeTest, JapaneseTextPairsLeadAndTrailBytes) {
  platform::script::setSystemScript(smJapanese);
  // "A", a two-byte character (0x82 0xA0), "B", another (0xE0 0x40), "C".
  char text[] =
      "A\x82\xA0"
      "B\xE0\x40"
      "C";
  struct Row {
    SInt16 offset;
    SInt16 type;
  };
  const Row rows[] = {{0, smSingleByte}, {1, smFirstByte}, {2, smLastByte},  {3, smSingleByte},
                      {4, smFirstByte},  {5, smLastByte},  {6, smSingleByte}};
  for (const Row& row : rows) {
    EXPECT_EQ(CharacterByteType(text, row.offset, smSystemScript), row.type) << row.offset;
    // smCurrentScript gives the same answers as smSystemScript once the system script is Japanese.
    EXPECT_EQ(CharacterByteType(text, row.offset, smCurrentScript), row.type) << row.offset;
  }
}

TEST_F(CharacterByteTypeTest, TrailByteThatLooksLikeALeadByteIsATrailByte) {
  platform::script::setSystemScript(smJapanese);
  // Pairing from the start of the text makes byte 1 a trail byte, even though 0x81 could also
  // begin a character.
  char text[] = "\x81\x81\x81\x81";  // two characters, each 0x81 0x81
  EXPECT_EQ(CharacterByteType(text, 1, smSystemScript), smLastByte);
  EXPECT_EQ(CharacterByteType(text, 2, smSystemScript), smFirstByte);
  EXPECT_EQ(CharacterByteType(text, 3, smSystemScript), smLastByte);
}

TEST_F(CharacterByteTypeTest, CuttingAnOwnerNameAt31BytesFindsASplitCharacter) {
  platform::script::setSystemScript(smJapanese);
  std::string name(30, 'a');
  name += "\x82\xA0";  // the 31st byte starts a two-byte character
  // A 31-byte cut would end on byte 30, which starts a character, so the cut would split that
  // character in two.
  EXPECT_EQ(CharacterByteType(name.data(), 30, smSystemScript), smFirstByte);
  std::string whole(29, 'a');
  whole += "\x82\xA0";  // ends whole at byte 31
  EXPECT_EQ(CharacterByteType(whole.data(), 30, smSystemScript), smLastByte);
}

TEST_F(CharacterByteTypeTest, RomanScriptAskedForExplicitlyIgnoresTheSystemScript) {
  platform::script::setSystemScript(smJapanese);
  char text[] = "\x82\xA0";
  EXPECT_EQ(CharacterByteType(text, 0, smRoman), smSingleByte);
  // A null text and a negative offset both answer smSingleByte instead of failing.
  EXPECT_EQ(CharacterByteType(nullptr, 0, smSystemScript), smSingleByte);
  EXPECT_EQ(CharacterByteType(text, -1, smSystemScript), smSingleByte);
}

}  // namespace
