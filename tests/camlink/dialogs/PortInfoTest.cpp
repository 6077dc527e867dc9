// The selectable port kinds and their names.
#include "dialogs/PortInfo.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../tools/PascalText.h"
#include "DialogsFixture.h"
#include "dialogs/DialogResources.h"

namespace camlink::testing {
namespace {

class PortInfoTest : public DialogsFixture {
 protected:
  // Every byte is set to 0xEE, so any field QLGetPortInfo leaves alone still reads 0xEE afterwards
  // (0xEEEE for a two-byte field).
  static PortInfo untouched() {
    PortInfo info;
    std::memset(&info, 0xEE, sizeof info);
    return info;
  }
};

TEST_F(PortInfoTest, ListsUSBFireWireAndReflexUSBWithTheirNames) {
  openCamlinkResources();
  PortInfo info = untouched();
  EXPECT_EQ(QLGetPortInfo(&info), 1);
  ASSERT_EQ(info.portCount, 3);
  // The expected kinds in entry order. The third entry, the reflex USB kind, is shown under the
  // same name as the compact USB kind.
  const SInt16 kinds[] = {4, 5, 6};
  const char* names[] = {"USB", "FireWire", "USB"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(info.portNo[i], kinds[i]) << i;
    EXPECT_EQ(text(info.portName[i]), names[i]) << i;
    EXPECT_EQ(info.portInfo[i], 0) << i;
  }
  EXPECT_EQ(info.speed, 0xEE) << "speed is not written";
  EXPECT_EQ(info.portNo[3], SInt16(0xEEEE)) << "the unused entry is not written";
  EXPECT_EQ(info.portInfo[3], 0xEE);
  EXPECT_EQ(info.reserve[0], SInt16(0xEEEE));
  EXPECT_EQ(info.reserve[1], SInt16(0xEEEE));
}

TEST_F(PortInfoTest, NamesAreCutTo32Characters) {
  // This replaces camlink's resources with a name list whose first name has 40 characters and
  // whose second has exactly 32, the longest length kept whole.
  useResources({stringList(GetStrID19501(), {std::string(40, 'U'), std::string(32, 'F')})});
  PortInfo info = untouched();
  ASSERT_EQ(QLGetPortInfo(&info), 1);
  EXPECT_EQ(text(info.portName[0]), std::string(32, 'U'));
  EXPECT_EQ(text(info.portName[1]), std::string(32, 'F'));
  // The 40-character name is cut at 32 without its extra characters spilling into the field after
  // the name.
  EXPECT_EQ(info.portInfo[0], 0) << "the next field is intact";
}

TEST_F(PortInfoTest, NullIsRefused) { EXPECT_EQ(QLGetPortInfo(nullptr), 0); }

TEST_F(PortInfoTest, CreatorCodesAreTheFirstFourBytesOfTheirResource) {
  // Resource 300 holds five bytes, 301 three and 302 none, and 303 is not provided. Only a
  // resource of at least four bytes yields a code.
  useResources({creatorResource(300, {'a', 'b', 'c', 'd', 'e'}), creatorResource(301, {'a', 'b', 'c'}),
                creatorResource(302, {})});
  EXPECT_EQ(GetCRTR(300), FOUR_CHAR_CODE("abcd"));
  EXPECT_EQ(GetCRTR(301), 0u) << "too short";
  EXPECT_EQ(GetCRTR(302), 0u) << "empty";
  EXPECT_EQ(GetCRTR(303), 0u) << "missing";
}

}  // namespace
}  // namespace camlink::testing
