// The transfer and name buffers, and the small conversions beside them.
#include "dialogs/SupportBuffers.h"

#include <cstring>
#include <string>

#include "DialogsFixture.h"
#include "dialogs/PortSelection.h"

namespace camlink::testing {
namespace {

// start is called by hand rather than from SetUp, so a test can check the buffers before
// InitialTools has run.
class SupportBuffersTest : public DialogsFixture {
 protected:
  void start() {
    openCamlinkResources();
    ASSERT_EQ(InitialTools(), noErr);
  }
};

TEST_F(SupportBuffersTest, BuffersExistOnlyBetweenStartAndStop) {
  // Before InitialTools, every getter returns nullptr instead of a buffer.
  EXPECT_EQ(GetTransBuffer(), nullptr);
  EXPECT_EQ(GetPathNameBuffer("A:\\X"), nullptr);
  start();
  EXPECT_NE(GetTransBuffer(), nullptr);
  ClearTools();
  EXPECT_EQ(GetTransBuffer(), nullptr);
  // After ClearTools, even a well-formed double-zero list gets no buffer.
  EXPECT_EQ(GetPathDNullBuffer("a\0\0"), nullptr);
}

TEST_F(SupportBuffersTest, PathLongerThanTheBufferIsRefusedUncopied) {
  start();
  // kNameBufferBytes - 1 characters plus the terminator fill the buffer exactly. One character
  // more is refused.
  const std::string fits(kNameBufferBytes - 1, 'p');
  char* copy = GetPathNameBuffer(fits.c_str());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::string(copy), fits);
  const std::string tooLong(kNameBufferBytes, 'q');
  EXPECT_EQ(GetPathNameBuffer(tooLong.c_str()), nullptr);
  // The refused call wrote nothing over what the earlier call copied.
  EXPECT_EQ(copy[0], 'p');
}

TEST_F(SupportBuffersTest, PathListNeedsItsDoubleZeroWithinTheBuffer) {
  start();
  // The literal adds its own zero after the last explicit \0, so sizeof list covers both zeros
  // that end the list.
  const char list[] = "A:\\ONE\0A:\\TWO\0";
  char* copy = GetPathDNullBuffer(list);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::string(copy, sizeof list), std::string(list, sizeof list));
  std::string endless(kNameBufferBytes + 8, 'x');
  // A zero every tenth byte makes many short strings but never two zeros in a row within the
  // buffer's size, so the list never ends inside it.
  for (std::size_t i = 10; i < endless.size(); i += 10) endless[i] = '\0';
  EXPECT_EQ(GetPathDNullBuffer(endless.c_str()), nullptr);
  EXPECT_EQ(copy[0], 'A');
}

TEST_F(SupportBuffersTest, BoundedCopyWritesMaxPlusOneWithoutTerminator) {
  const std::string name(40, 'n');
  char out[64] = {};
  std::memset(out, 'z', sizeof out);
  // Example: a 40-character name with max 32 copies 33 characters, indices 0 to 32, and returns
  // 33. It writes no terminator, so out[33] keeps its 'z'.
  EXPECT_EQ(CStringCpy(name.c_str(), out, 32), 33);
  EXPECT_EQ(out[32], 'n');
  EXPECT_EQ(out[33], 'z');
  // A short source is copied with its zero, and the count includes it: "ab" gives 3.
  EXPECT_EQ(CStringCpy("ab", out, 32), 3);
  EXPECT_STREQ(out, "ab");
}

TEST_F(SupportBuffersTest, FirmwareVersionIsFourCharactersWithDots) {
  char text[8];
  // Each byte of the value, from high to low, becomes one character, joined by dots.
  MakeFirmVersionString(0x01020304, text);
  EXPECT_STREQ(text, "1.2.3.4");
  MakeFirmVersionString(0x0A000000, text);
  // The byte 0x0A becomes '0' + 10, which is ':', not "10", so each part stays one character.
  EXPECT_STREQ(text, ":.0.0.0");
}

}  // namespace
}  // namespace camlink::testing
