// The shared string, path and byte-order helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ptp/PTPHelpers.h"

namespace camlink {
namespace {

std::vector<UInt8> encoded(const std::string& s, std::size_t room = 600) {
  std::vector<UInt8> out(room);
  platform::LittleEndianWriter w(out.data(), out.size());
  // An encoding that does not fit or is refused gives an empty vector. Otherwise the output is cut
  // to the bytes written.
  if (!CStr2TwoBytePStr(s.c_str(), w)) return {};
  out.resize(w.position());
  return out;
}

TEST(PTPStringTest, EncodesAsCountAndUnitsWithATerminator) {
  // An empty string is a lone count byte of 0, with no terminator unit. "AB" has a count of 3 (2
  // characters plus a terminator) followed by little-endian 16-bit units.
  EXPECT_EQ(encoded(""), std::vector<UInt8>{0});
  EXPECT_EQ(encoded("AB"), (std::vector<UInt8>{3, 0x41, 0, 0x42, 0, 0, 0}));
  EXPECT_EQ(encoded(std::string(254, 'x')).size(), 1u + 2 * 255);
  EXPECT_TRUE(encoded(std::string(255, 'x')).empty());  // the count byte would wrap
  // "ABC" needs 1 + 2 × 4 = 9 bytes, one more than the 8 available.
  EXPECT_TRUE(encoded("ABC", 8).empty());               // does not fit
  EXPECT_EQ(PTPStringWireBytes("AB"), 7u);
}

TEST(PTPStringTest, DecodesBoundedByTheBytesAndTheField) {
  std::vector<UInt8> bytes = encoded("Hello");
  char field[4];
  platform::LittleEndianReader in(bytes.data(), bytes.size());
  ASSERT_TRUE(TwoBytePStr2CStr(in, field));
  EXPECT_STREQ(field, "Hel");
  // The field keeps 3 characters and a terminator, but all 13 bytes of the string are consumed, so
  // the next field starts in the right place.
  EXPECT_EQ(in.remaining(), 0u);
  platform::LittleEndianReader cut(bytes.data(), bytes.size() - 1);
  char big[64] = "x";
  EXPECT_FALSE(TwoBytePStr2CStr(cut, big));
  // A failed decode leaves the field as an empty string, not with its old contents.
  EXPECT_STREQ(big, "");
}

TEST(THMNameTest, ExtensionsBecomeTHMAndShortNamesStayAsTheyAre) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"MVI_0001.AVI", "MVI_0001.THM"},
               {".AVI", ".THM"},
               {"AVI", "AVI"},
               {"A", "A"},
               {"", ""},
               {"NODOT", "NODOT"},
               {"A.B", "A.B"}};
  for (const Case& c : cases) {
    char name[32];
    std::strcpy(name, c.in);
    // Only a dot followed by exactly 3 characters is replaced. "AVI" without a dot and "A.B" stay
    // as they are, and the C and counted forms agree on every case.
    ChangeStrToTHM(name);
    EXPECT_STREQ(name, c.out) << c.in;
    Str255 p;
    CStrToPStrPTP(c.in, p);
    ChangePStrToTHM(p);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p + 1), p[0]), c.out) << c.in;
  }
}

const UInt8* pstr(Str255& out, const char* s) {
  // Returns out so that a conversion can be used inline as an argument.
  CStrToPStrPTP(s, out);
  return out;
}

TEST(PStringTest, ComparisonsAndJoining) {
  Str255 a, b, c;
  pstr(a, "A:\\DCIM");
  pstr(b, "A:\\DCIM\\100CANON");
  Boolean included = false;
  // included is set when a is b's leading path up to a backslash. "A:\\DCIMX" shares the
  // characters but is not included.
  EXPECT_FALSE(CmpPStringExPTP(a, b, &included));
  EXPECT_TRUE(included);
  EXPECT_TRUE(CmpPStringExPTP(a, pstr(c, "A:\\DCIM"), &included));
  EXPECT_FALSE(included);
  EXPECT_FALSE(CmpPStringExPTP(a, pstr(c, "A:\\DCIMX"), &included));
  EXPECT_FALSE(included);
  EXPECT_TRUE(CmpPStringExPTP(a, pstr(c, ""), &included));
  EXPECT_TRUE(CmpPStringPTP(a, pstr(c, "A:\\DCIM")));
  // The comparison is case-sensitive.
  EXPECT_FALSE(CmpPStringPTP(a, pstr(c, "a:\\DCIM")));
  EXPECT_TRUE(CmpStringPTP("MISC", "MISC"));
  EXPECT_FALSE(CmpStringPTP("MISC", "MISC2"));

  pstr(a, "A:");
  ASSERT_TRUE(ConnectPString(a, pstr(c, "\\DCIM")));
  EXPECT_TRUE(CmpPStringPTP(a, pstr(c, "A:\\DCIM")));
  pstr(a, std::string(250, 'x').c_str());
  // 250 + 7 = 257 does not fit in the count byte, so the join is refused and a keeps its 250
  // characters.
  EXPECT_FALSE(ConnectPString(a, pstr(c, "\\ABCDEF")));
  EXPECT_EQ(a[0], 250);
}

TEST(PathTest, ParentIsEverythingBeforeTheLastBackslash) {
  char out[64];
  GetParentDirPTP("A:\\DCIM\\100CANON\\IMG_0001.JPG", out);
  EXPECT_STREQ(out, "A:\\DCIM\\100CANON");
  GetParentDirPTP("NOSLASH", out);
  // A name without a backslash has an empty parent.
  EXPECT_STREQ(out, "");
  // The length counts the terminator.
  EXPECT_EQ(GetStrLengthPTP("abc"), 4u);
}

}  // namespace
}  // namespace camlink
