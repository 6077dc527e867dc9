// Strings: encodings in and out, capacity checks, length, comparison, constants.
#include <cstring>
#include <string>

#include "CfTestSupport.h"

namespace {

using cftest::makeString;
using cftest::Owned;

// The zeroed 256-byte buffer bounds the result. A failed conversion yields "<failed>", which no
// expected text equals, so a failure shows up as a mismatch.
std::string cStringOf(CFStringRef string, CFStringEncoding encoding) {
  char buffer[256] = {};
  return CFStringGetCString(string, buffer, sizeof buffer, encoding) ? buffer : "<failed>";
}

// bytes is text in encoding, and utf8 is the same text in UTF-8. The refusal cases leave utf8
// null.
struct EncodingCase {
  const char* bytes;
  CFStringEncoding encoding;
  const char* utf8;
};

TEST(CFString, TextRoundTripsThroughEveryEncoding) {
  const EncodingCase cases[] = {
      {"Owner", kCFStringEncodingASCII, "Owner"},
      {"wrapGetFileSize", kCFStringEncodingNonLossyASCII, "wrapGetFileSize"},
      {"Caf\x8E", kCFStringEncodingMacRoman, "Caf\xC3\xA9"},                        // é
      {"\xA9 1999 \xDB", kCFStringEncodingMacRoman, "\xC2\xA9 1999 \xE2\x82\xAC"},  // © €
      {"\xF0", kCFStringEncodingMacRoman, "\xEF\xA3\xBF"},                          // U+F8FF
      {"\xE2\x88\x9E", kCFStringEncodingUTF8, "\xE2\x88\x9E"},                      // ∞
      {"", kCFStringEncodingUTF8, ""},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    // Each case is checked both ways: decoding into UTF-8 and encoding back to the original bytes.
    Owned<CFStringRef> string(CFStringCreateWithCString(nullptr, c.bytes, c.encoding));
    ASSERT_NE(string.get(), nullptr);
    EXPECT_EQ(cStringOf(string, kCFStringEncodingUTF8), c.utf8);
    EXPECT_EQ(cStringOf(string, c.encoding), c.bytes);
  }
}

TEST(CFString, EveryRomanByteSurvivesARoundTrip) {
  unsigned char all[256];
  for (int i = 1; i < 256; ++i) all[i] = static_cast<unsigned char>(i);
  // all[0] is the length byte, 255, so bytes 1 through 255 form one Pascal string that exactly
  // fills a Str255.
  all[0] = 255;
  Owned<CFStringRef> string(CFStringCreateWithPascalString(nullptr, all, kCFStringEncodingMacRoman));
  ASSERT_NE(string.get(), nullptr);
  Str255 back = {};
  ASSERT_TRUE(CFStringGetPascalString(string, back, sizeof back, kCFStringEncodingMacRoman));
  // The comparison covers all 256 bytes, including the length byte.
  EXPECT_EQ(std::memcmp(all, back, sizeof all), 0);
}

TEST(CFString, BytesInvalidInTheirEncodingAreRefused) {
  const EncodingCase cases[] = {
      {"caf\xE9", kCFStringEncodingASCII, nullptr},
      {"caf\xE9", kCFStringEncodingNonLossyASCII, nullptr},
      {"caf\xE9", kCFStringEncodingUTF8, nullptr},           // truncated sequence
      {"\xC0\xAF", kCFStringEncodingUTF8, nullptr},          // overlong "/"
      {"\xED\xA0\x80", kCFStringEncodingUTF8, nullptr},      // surrogate
      {"\xF4\x90\x80\x80", kCFStringEncodingUTF8, nullptr},  // above U+10FFFF
      {"abc", 0x7777, nullptr},                              // unknown encoding
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Each case must be refused with nullptr rather than turned into a lossy string.
    EXPECT_EQ(CFStringCreateWithCString(nullptr, c.bytes, c.encoding), nullptr);
  }
  EXPECT_EQ(CFStringCreateWithCString(nullptr, nullptr, kCFStringEncodingUTF8), nullptr);
  EXPECT_EQ(CFStringCreateWithPascalString(nullptr, nullptr, kCFStringEncodingUTF8), nullptr);
}

TEST(CFString, TextTheTargetEncodingCannotHoldIsNotConverted) {
  Owned<CFStringRef> string = makeString("\xE6\x97\xA5");  // a CJK character
  char buffer[16] = "untouched";
  // Both failures leave the buffer unwritten, which shows the check happens before any byte is
  // stored.
  EXPECT_FALSE(CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingMacRoman));
  EXPECT_FALSE(CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingASCII));
  EXPECT_STREQ(buffer, "untouched");
}

TEST(CFString, GetCStringNeedsRoomForTheTerminator) {
  Owned<CFStringRef> string = makeString("camera");
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // "camera" has 6 bytes plus the terminator, so capacity 6 fails without writing (buffer[0] stays
  // 'x'). Capacity 7 succeeds and leaves buffer[7] alone.
  EXPECT_FALSE(CFStringGetCString(string, buffer, 6, kCFStringEncodingUTF8));
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_TRUE(CFStringGetCString(string, buffer, 7, kCFStringEncodingUTF8));
  EXPECT_STREQ(buffer, "camera");
  EXPECT_EQ(buffer[7], 'x');
  // A zero capacity or a null buffer also fails.
  EXPECT_FALSE(CFStringGetCString(string, buffer, 0, kCFStringEncodingUTF8));
  EXPECT_FALSE(CFStringGetCString(string, nullptr, 8, kCFStringEncodingUTF8));
}

TEST(CFString, GetPascalStringChecksCapacityAndLengthByte) {
  Owned<CFStringRef> string = makeString("Quill");
  unsigned char buffer[8];
  std::memset(buffer, 0xAA, sizeof buffer);
  // "Quill" needs 1 length byte plus 5 characters. Capacity 5 fails untouched, and capacity 6
  // fills exactly bytes 0 to 5.
  EXPECT_FALSE(CFStringGetPascalString(string, buffer, 5, kCFStringEncodingMacRoman));
  EXPECT_EQ(buffer[0], 0xAA);
  EXPECT_TRUE(CFStringGetPascalString(string, buffer, 6, kCFStringEncodingMacRoman));
  EXPECT_EQ(buffer[0], 5);
  EXPECT_EQ(std::memcmp(buffer + 1, "Quill", 5), 0);
  EXPECT_EQ(buffer[6], 0xAA);

  // 256 characters exceed the 255 a length byte can hold, so conversion fails even with a 512-byte
  // buffer.
  const std::string longText(256, 'a');
  Owned<CFStringRef> tooLong = makeString(longText.c_str());
  unsigned char big[512];
  EXPECT_FALSE(CFStringGetPascalString(tooLong, big, sizeof big, kCFStringEncodingMacRoman));
}

TEST(CFString, PascalStringReadsOnlyItsLength) {
  // The length byte 3 limits the read, so the trailing 'X' and 'Y' are ignored.
  const unsigned char pascal[] = {3, 'a', 'b', 'c', 'X', 'Y'};
  Owned<CFStringRef> string(CFStringCreateWithPascalString(nullptr, pascal, kCFStringEncodingMacRoman));
  EXPECT_EQ(cStringOf(string, kCFStringEncodingUTF8), "abc");
}

// Length counts UTF-16 units, so the four-byte character in the last case counts as 2.
TEST(CFString, LengthCountsUtf16Units) {
  const struct {
    const char* utf8;
    CFIndex length;
  } cases[] = {
      {"", 0}, {"abc", 3}, {"Caf\xC3\xA9", 4}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x93\xB7", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(CFStringGetLength(makeString(c.utf8)), c.length);
  }
}

// Without flags, order follows code points, so uppercase 'Z' sorts before 'a'. Case-insensitive
// comparison puts apple first. A non-ASCII character sorts after 'z'.
TEST(CFString, CompareOrdersByCodePoint) {
  const struct {
    const char* a;
    const char* b;
    CFStringCompareFlags options;
    CFComparisonResult result;
  } cases[] = {
      {"abc", "abc", 0, kCFCompareEqualTo},
      {"abc", "abd", 0, kCFCompareLessThan},
      {"abd", "abc", 0, kCFCompareGreaterThan},
      {"ab", "abc", 0, kCFCompareLessThan},
      {"abc", "ab", 0, kCFCompareGreaterThan},
      {"Zebra", "apple", 0, kCFCompareLessThan},
      {"Zebra", "apple", kCFCompareCaseInsensitive, kCFCompareGreaterThan},
      {"CAMERA", "camera", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"z", "\xC3\xA9", 0, kCFCompareLessThan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(CFStringCompare(makeString(c.a), makeString(c.b), c.options), c.result);
  }
}

TEST(CFString, ConstantStringIsOneImmortalObjectPerText) {
  // The same literal text yields the same object. Releasing it does not change its count, and it
  // stays usable and equal to a created string.
  CFStringRef first = CFSTR("IOUSBDevice");
  CFStringRef again = CFSTR("IOUSBDevice");
  EXPECT_EQ(first, again);
  EXPECT_NE(first, CFSTR("IOUSBInterface"));
  const CFIndex count = CFGetRetainCount(first);
  CFRelease(first);
  CFRelease(first);
  EXPECT_EQ(CFGetRetainCount(first), count);
  EXPECT_EQ(CFStringGetLength(first), 11);
  EXPECT_TRUE(CFEqual(first, makeString("IOUSBDevice")));
}

// The test expects MacRoman as the system encoding.
TEST(CFString, SystemEncodingIsRoman) { EXPECT_EQ(CFStringGetSystemEncoding(), kCFStringEncodingMacRoman); }

}  // namespace
