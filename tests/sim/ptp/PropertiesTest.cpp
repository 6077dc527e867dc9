// Property descriptors, values, writes against the form, and the changed
// list.
#include "PtpFixture.h"

namespace sim::ptp::testing {
namespace {

// Only a session is opened, with no card added.
class PropertiesTest : public PtpTest {
 protected:
  void SetUp() override {
    PtpTest::SetUp();
    openSession();
  }
  // The value bytes go raw as the data phase of 0x1016.
  Exchange set(std::uint16_t code, Bytes value) { return transact(0x1016, {code}, value); }
  // A 32-bit count is followed by 16-bit codes from offset 4. Reading the list also empties it.
  std::vector<std::uint16_t> changed() {
    Exchange list = transact(0x9020);
    std::vector<std::uint16_t> codes;
    if (!list.data) return codes;
    for (std::uint32_t i = 0; i < get32(*list.data, 0); ++i) codes.push_back(get16(*list.data, 4 + 2 * i));
    return codes;
  }
};

TEST_F(PropertiesTest, DescriptorsCarryTypeAccessValuesAndForm) {
  Exchange enumeration = transact(0x1014, {0xD017});
  ASSERT_TRUE(enumeration.data);
  // code, INT8, read-write, default 0, current 0, enumeration of -2, 0, 2
  EXPECT_EQ(*enumeration.data, (Bytes{0x17, 0xD0, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x03, 0x00, 0xFE, 0x00, 0x02}));
  Exchange range = transact(0x1014, {kPropZoomPosition});
  ASSERT_TRUE(range.data);
  // Type 4 (UINT16), read-write, default 0, current 0, form flag 1, then minimum 0, maximum 8 and
  // step 1, each two bytes.
  EXPECT_EQ(*range.data, (Bytes{0x2A, 0xD0, 0x04, 0x00, 0x01, 0, 0, 0, 0, 0x01, 0, 0, 8, 0, 1, 0}));
  Exchange none = transact(0x1014, {kPropModelName});
  ASSERT_TRUE(none.data);
  // Type 0xFFFF is a string, and access 0 is read-only.
  EXPECT_EQ(get16(*none.data, 2), 0xFFFF);
  EXPECT_EQ((*none.data)[4], 0);
  EXPECT_EQ(none.data->back(), 0);  // form flag none
  EXPECT_EQ(transact(0x1014, {0xD0FF}).code(), 0x200A);
}

TEST_F(PropertiesTest, ValuesInTheirWireForms) {
  struct Case {
    std::uint16_t code;
    Bytes value;
  };
  // The owner name is an array with a 32-bit count (6 for "Owner" plus its terminator) and one
  // byte per element. The thumbnail frame is four 32-bit values: 120, 0, 160, 0.
  const Case cases[] = {
      {kPropBuzzer, {1}},
      {kPropBatteryKind, {2, 0}},
      {kPropMaxSendBlock, {0, 0x80, 0, 0}},
      {kPropOwnerName, {6, 0, 0, 0, 'O', 'w', 'n', 'e', 'r', 0}},
      {kPropThumbnailFrame, {4, 0, 0, 0, 120, 0, 0, 0, 0, 0, 0, 0, 160, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Exchange value = transact(0x1015, {c.code});
    ASSERT_TRUE(value.data) << std::hex << c.code;
    EXPECT_EQ(*value.data, c.value) << std::hex << c.code;
  }
  Exchange model = transact(0x1015, {kPropModelName});
  ASSERT_TRUE(model.data);
  EXPECT_EQ(*model.data, ptpString(kDefaultModelName));
}

TEST_F(PropertiesTest, WritesAreCheckedAgainstTypeAccessAndForm) {
  struct Case {
    const char* what;
    std::uint16_t code;
    Bytes value;
    std::uint16_t response;
  };
  const Case cases[] = {
      {"allowed value", 0xD01D, {0x30, 0}, 0x2001},
      {"value not in the list", 0xD01D, {0x31, 0}, 0x201C},
      {"outside the range", kPropZoomPosition, {9, 0}, 0x201C},
      {"wrong size", 0xD01D, {0x30}, 0x201B},
      {"read-only", kPropFirmwareVersion, {1, 0, 0, 0}, 0x200F},
      {"unknown", 0xD0FE, {1}, 0x200A},
      {"owner name", kPropOwnerName, {3, 0, 0, 0, 'A', 'b', 0}, 0x2001},
      {"owner name count beyond the data", kPropOwnerName, {9, 0, 0, 0, 'A', 'b', 0}, 0x201B},
  };
  // Rejected writes leave the value alone, so 0xD01D keeps the accepted 0x30. The owner name keeps
  // the bytes 'A', 'b', 0 of its valid write.
  for (const Case& c : cases) EXPECT_EQ(set(c.code, c.value).code(), c.response) << c.what;
  EXPECT_EQ(std::get<std::int64_t>(camera().property(0xD01D)->current), 0x30);
  EXPECT_EQ(std::get<std::vector<std::uint32_t>>(camera().property(kPropOwnerName)->current),
            (std::vector<std::uint32_t>{'A', 'b', 0}));
}

TEST_F(PropertiesTest, ASelfTimerWrittenAsOneByteSetsItsHighByte) {
  ASSERT_EQ(set(kPropSelfTimer, {0x0A}).code(), 0x2001);
  Exchange value = transact(0x1015, {kPropSelfTimer});
  ASSERT_TRUE(value.data);
  // The byte 0x0A is read back as the 16-bit value 0x0A00.
  EXPECT_EQ(*value.data, (Bytes{0x00, 0x0A}));
}

TEST_F(PropertiesTest, TheClockFollowsWritesAndTime) {
  // The bytes 00 10 00 40 are 0x40001000. The clock keeps running after the write, so a read lands
  // at or just past that value.
  ASSERT_EQ(set(kPropClock, {0x00, 0x10, 0x00, 0x40}).code(), 0x2001);
  Exchange value = transact(0x1015, {kPropClock});
  ASSERT_TRUE(value.data);
  EXPECT_GE(get32(*value.data, 0), 0x40001000u);
  EXPECT_LT(get32(*value.data, 0), 0x40001000u + 60);
}

TEST_F(PropertiesTest, WrittenAndResetPropertiesJoinTheChangedListOnce) {
  EXPECT_TRUE(changed().empty());
  ASSERT_EQ(set(kPropBuzzer, {0}).code(), 0x2001);
  ASSERT_EQ(set(kPropBuzzer, {1}).code(), 0x2001);
  // Reset (0x1017) also marks a property changed.
  ASSERT_EQ(transact(0x1017, {0xD01D}).code(), 0x2001);
  camera().markPropertiesChanged({0xD02A});
  // The buzzer was written twice but is listed once. Codes come in the order they first changed.
  EXPECT_EQ(changed(), (std::vector<std::uint16_t>{kPropBuzzer, 0xD01D, 0xD02A}));
  EXPECT_TRUE(changed().empty());
}

}  // namespace
}  // namespace sim::ptp::testing
