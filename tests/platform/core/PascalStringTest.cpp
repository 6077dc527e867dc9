/*
 * Tests the helpers for length-prefixed strings, where byte 0 holds the length and the characters
 * follow. setPascal cuts text to the destination's capacity, pascalToString and pascalView read it
 * back, and pascalEqual compares two strings. A null string reads as empty.
 */
#include "platform/PascalString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

TEST(PascalStringTest, SetPascalStoresLengthAndCharacters) {
  Str31 text;
  setPascal(text, "Camera");
  EXPECT_EQ(text[0], 6);
  EXPECT_EQ(pascalToString(text), "Camera");
}

TEST(PascalStringTest, SetPascalCutsAtCapacityWithoutOverflow) {
  struct Case {
    std::size_t capacity;
    std::size_t textLength;
    std::size_t storedLength;
  };
  // Capacity 1000 still stores only 255, because one length byte cannot hold more. Capacity 0
  // stores nothing. The 258-byte buffer is filled with 0xEE, so any byte written past the stored
  // text shows up.
  for (Case c : {Case{31, 40, 31}, Case{255, 300, 255}, Case{1000, 300, 255}, Case{0, 5, 0}}) {
    std::string buffer(258, '\xEE');
    auto* dest = reinterpret_cast<unsigned char*>(buffer.data());
    setPascal(dest, c.capacity, std::string(c.textLength, 'a'));
    EXPECT_EQ(dest[0], c.storedLength) << c.capacity;
    // For capacity 31, 'a' fills bytes 1..31 and the first 0xEE is at 32.
    EXPECT_EQ(buffer.find_first_not_of('a', 1), c.storedLength + 1) << c.capacity;
    EXPECT_EQ(buffer[c.storedLength + 1], '\xEE') << c.capacity;
  }
}

TEST(PascalStringTest, ArrayFormTakesCapacityFromTheArray) {
  Str15 text;
  // Str15 holds 15 characters, so the 16-letter text loses its "!".
  setPascal(text, "sixteen letters!");
  EXPECT_EQ(pascalToString(text), "sixteen letters");
  struct {
    unsigned char small[5];
    unsigned char guard;
  } guarded{{}, 0x77};
  // small[5] leaves room for 4 characters, and the guard byte proves nothing was written past it.
  setPascal(guarded.small, "overflow");
  EXPECT_EQ(pascalToString(guarded.small), "over");
  EXPECT_EQ(guarded.guard, 0x77);
}

TEST(PascalStringTest, SetPascalMayTakeItsTextFromTheDestination) {
  Str255 text;
  setPascal(text, "abcdef");
  // The view points into text itself, so setPascal has to copy from overlapping memory.
  setPascal(text, pascalView(text).substr(2));
  EXPECT_EQ(pascalToString(text), "cdef");
}

TEST(PascalStringTest, EqualComparesLengthAndBytes) {
  Str31 a;
  Str31 b;
  setPascal(a, "abc");
  setPascal(b, "abc");
  EXPECT_TRUE(pascalEqual(a, b));
  setPascal(b, "abd");
  EXPECT_FALSE(pascalEqual(a, b));
  setPascal(b, "ab");
  EXPECT_FALSE(pascalEqual(a, b));
  setPascal(b, "ABC");
  EXPECT_FALSE(pascalEqual(a, b));
  setPascal(b, "");
  // Null reads as empty, so it compares equal to an empty string.
  EXPECT_TRUE(pascalEqual(nullptr, b));
}

TEST(PascalStringTest, NullStringsReadAsEmpty) {
  EXPECT_EQ(pascalToString(nullptr), "");
  EXPECT_TRUE(pascalView(nullptr).empty());
  setPascal(nullptr, 255, "ignored");
}

TEST(PascalStringTest, TextMayHoldAnyByte) {
  Str31 text;
  setPascal(text, std::string_view("a\0b\xFF", 4));
  EXPECT_EQ(pascalView(text), std::string_view("a\0b\xFF", 4));
}

}  // namespace
