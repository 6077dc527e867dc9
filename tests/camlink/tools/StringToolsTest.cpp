// The string helpers of the remote-API tools: lengths, bounded copies between
// the three string forms, comparisons and searches.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "PascalText.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

using namespace std::string_literals;
using testing::PString;
using testing::text;

// Fill for the whole buffer: any byte at index size or beyond that no longer holds it was written
// past the usable part.
constexpr char kGuard = char(0xEE);

// A destination buffer with guard bytes after the part a copy may use.
struct GuardedBuffer {
  // size marks where the guarded region begins; with 600 bytes every size the tests use fits, and
  // at size 600 the guard check has nothing to check.
  explicit GuardedBuffer(UInt32 usable) : size(usable) { bytes.fill(kGuard); }
  bool guardIntact() const {
    for (std::size_t i = size; i < bytes.size(); ++i) {
      if (bytes[i] != kGuard) return false;
    }
    return true;
  }
  char* data() { return bytes.data(); }
  UInt32 size;
  std::array<char, 600> bytes;
};

TEST(StringToolsTest, LengthsCountTheirTerminators) {
  // Both lengths include terminators: "DCIM" is 4 characters plus its zero, 5, and a double-null
  // list counts both final zeros, so "AB\0CDE\0\0" is 2+1+3+1+1 = 8.
  EXPECT_EQ(GetStrLength(""), 1u);
  EXPECT_EQ(GetStrLength("DCIM"), 5u);
  EXPECT_EQ(GetDNullLength("\0\0"), 2u);
  EXPECT_EQ(GetDNullLength("A\0\0"), 3u);
  EXPECT_EQ(GetDNullLength("AB\0CDE\0\0"), 8u);
}

TEST(StringToolsTest, CStringCopyCutsToTheDestinationAndTerminates) {
  struct Case {
    std::string source;
    UInt32 dstSize;
    std::string copied;
  };
  // The answer is the number of characters copied, without the terminator: 13 bytes hold all 12
  // characters of IMG_0001.JPG plus its zero, 5 bytes hold 4, and 300 bytes of a 400-character
  // source hold 299.
  const Case cases[] = {
      {"IMG_0001.JPG", 64, "IMG_0001.JPG"},
      {"IMG_0001.JPG", 13, "IMG_0001.JPG"},
      {"IMG_0001.JPG", 5, "IMG_"},
      {"IMG_0001.JPG", 1, ""},
      {"", 8, ""},
      {std::string(400, 'x'), 300, std::string(299, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.substr(0, 20) + " into " + std::to_string(c.dstSize));
    GuardedBuffer dst(c.dstSize);
    EXPECT_EQ(CStringCopy(c.source.c_str(), dst.data(), c.dstSize), c.copied.size());
    EXPECT_EQ(std::string(dst.data()), c.copied);
    EXPECT_TRUE(dst.guardIntact());
  }
}

TEST(StringToolsTest, CStringCopyIntoNoRoomWritesNothing) {
  GuardedBuffer dst(0);
  // With size 0 not even the terminator fits, so the answer is 0 and byte 0 keeps the guard.
  EXPECT_EQ(CStringCopy("A", dst.data(), 0), 0);
  EXPECT_TRUE(dst.guardIntact());
}

TEST(StringToolsTest, CStringDNullCopyKeepsOnlyWholeEntriesThatFit) {
  struct Case {
    std::string list;  // with its two final zero bytes
    UInt32 dstSize;
    std::string copied;  // what lands, both final zero bytes included
  };
  // An entry lands only if it and the list's final zero both fit: at 12 bytes the second entry
  // would need 6+6+1 = 13, so only A.JPG\0 and the end land, 7 bytes; at 6 the first entry alone
  // needs 7, leaving just the two zeros.
  const Case cases[] = {
      {"A.JPG\0B.JPG\0\0"s, 64, "A.JPG\0B.JPG\0\0"s},
      {"A.JPG\0B.JPG\0\0"s, 13, "A.JPG\0B.JPG\0\0"s},
      {"A.JPG\0B.JPG\0\0"s, 12, "A.JPG\0\0"s},
      {"A.JPG\0B.JPG\0\0"s, 7, "A.JPG\0\0"s},
      {"A.JPG\0B.JPG\0\0"s, 6, "\0\0"s},
      {"\0\0"s, 2, "\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dstSize));
    GuardedBuffer dst(c.dstSize);
    // The answer is one less than the bytes written, e.g. 12 for the full 13-byte list and 1 for
    // the bare "\0\0".
    EXPECT_EQ(CStringDNullCopy(c.list.data(), dst.data(), c.dstSize), c.copied.size() - 1);
    EXPECT_EQ(std::string(dst.data(), c.copied.size()), c.copied);
    // GetDNullLength confirms that the copy ends as a well-formed double-null list of the same
    // length.
    EXPECT_EQ(GetDNullLength(dst.data()), c.copied.size());
    EXPECT_TRUE(dst.guardIntact());
  }
}

TEST(StringToolsTest, CStringDNullCopyWithoutRoomForTheEndWritesNothing) {
  // One byte cannot hold the two final zeros, so nothing is written, not even a single zero.
  GuardedBuffer dst(1);
  EXPECT_EQ(CStringDNullCopy("A\0\0", dst.data(), 1), 0);
  EXPECT_EQ(dst.bytes[0], kGuard);
}

TEST(StringToolsTest, CStrToPStrCutsToCapacityAndTo255) {
  struct Case {
    std::string source;
    UInt32 pstringSize;
    std::string copied;
  };
  // The first byte of a Pascal string is its length, so capacity 32 holds 31 characters, and
  // capacity 600 still stops at 255, the most a length byte can state.
  const Case cases[] = {
      {"Vorel", 256, "Vorel"},
      {std::string(255, 'n'), 256, std::string(255, 'n')},
      {std::string(300, 'n'), 256, std::string(255, 'n')},
      {std::string(300, 'n'), 600, std::string(255, 'n')},
      {"Owner name longer than thirty-one", 32, "Owner name longer than thirty-o"},
      {"", 32, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.substr(0, 20) + " into " + std::to_string(c.pstringSize));
    GuardedBuffer dst(c.pstringSize);
    auto* pstring = reinterpret_cast<StringPtr>(dst.data());
    CStrToPStr(c.source.c_str(), pstring, c.pstringSize);
    EXPECT_EQ(text(pstring), c.copied);
    EXPECT_TRUE(dst.guardIntact());
  }
}

TEST(StringToolsTest, PStrToCStrConvertsAlsoInPlace) {
  char cstring[256];
  PStrToCStr(PString("DCIM").bytes, cstring);
  EXPECT_STREQ(cstring, "DCIM");

  PString inPlace("100ABC");
  // Source and destination are the same bytes here: the result must start at bytes[0], over the
  // old length byte, and end with a zero.
  PStrToCStr(inPlace.bytes, reinterpret_cast<char*>(inPlace.bytes));
  EXPECT_STREQ(reinterpret_cast<char*>(inPlace.bytes), "100ABC");
}

TEST(StringToolsTest, CmpStringComparesUpToTheTerminatorWithin256Bytes) {
  std::string unterminated(300, 'a');
  std::string same255(255, 'b');
  std::string other255 = same255;
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // 255 'b' plus the terminator is exactly 256 bytes, so these compare equal; the 300-character
  // string has no terminator in its first 256 bytes and is expected to compare unequal even
  // against the same pointer.
  const Case cases[] = {
      {"IMG.JPG", "IMG.JPG", true},
      {"", "", true},
      {"IMG.JPG", "IMG.JP", false},
      {"IMG.JPG", "img.jpg", false},
      {same255.c_str(), other255.c_str(), true},
      {unterminated.data(), unterminated.data(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a).substr(0, 10) + " / " + std::string(c.b).substr(0, 10));
    EXPECT_EQ(bool(CmpString(c.a, c.b)), c.equal);
  }
}

TEST(StringToolsTest, CmpPStringNeedsEqualLengthsCmpPStringByLenDoesNot) {
  PString shortName("Vorel");
  PString longName("Vorel Camera");
  // CmpPString is expected unequal when the length bytes differ, 5 against 12, while
  // CmpPStringByLen compares only the first n characters: with 5 they match, and with 6 the answer
  // is expected to be unequal.
  EXPECT_FALSE(CmpPString(shortName.bytes, longName.bytes));
  EXPECT_TRUE(CmpPStringByLen(shortName.bytes, longName.bytes, 5));
  EXPECT_FALSE(CmpPStringByLen(shortName.bytes, longName.bytes, 6));
  EXPECT_TRUE(CmpPString(longName.bytes, PString("Vorel Camera").bytes));
  EXPECT_FALSE(CmpPString(longName.bytes, PString("vorel camera").bytes));
  EXPECT_TRUE(CmpPString(PString("").bytes, PString("").bytes));
}

TEST(StringToolsTest, ToLowerChangesOnlyCapitalLetters) {
  // '@' and '[' sit just before 'A' and just after 'Z' in ASCII, so they test both ends of the
  // range; 0xC4 checks that a byte above 127 is left as it is.
  const std::pair<UInt8, UInt8> cases[] = {
      {'A', 'a'}, {'Z', 'z'}, {'m', 'm'}, {'@', '@'}, {'[', '['}, {'0', '0'}, {0xC4, 0xC4},
  };
  for (auto [in, out] : cases) EXPECT_EQ(ToLower(in), out) << int(in);
}

TEST(StringToolsTest, BufInCharGivesTheFirstPositionWithinSize) {
  const char buffer[] = "DCIM\\100ABC\\";
  struct Case {
    UInt32 size;
    char code;
    UInt32 position;
  };
  // Positions count from 1 and 0 means not found: the first backslash is at index 4, so 5; size 4
  // searches only "DCIM"; size 13 takes in the array's terminating zero at index 12, found at 13.
  const Case cases[] = {
      {12, '\\', 5}, {12, 'D', 1}, {12, 'Z', 0}, {4, '\\', 0}, {0, 'D', 0}, {13, '\0', 13},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BufInChar(buffer, c.size, UInt8(c.code)), c.position) << c.size << " " << c.code;
  }
}

TEST(StringToolsTest, GetSubDirCountCountsEntriesBeforeTheEmptyPath) {
  // Each entry is a leading byte and then a zero-terminated path; the third entry, with leading
  // byte 0, still counts, and the fourth, with an empty path, ends the count at 3.
  const std::string threeEntries =
      "\x01"
      "A:\\DCIM\0"
      "\x02"
      "A:\\DCIM\\100ABC\0"
      "\x00"
      "X\0"
      "\x01\0"s;
  EXPECT_EQ(GetSubDirCount(threeEntries.data()), 3);
  // An empty path in the first entry gives 0, whatever its leading byte.
  EXPECT_EQ(GetSubDirCount("\x05\0"), 0);
}

}  // namespace
}  // namespace camlink
