// Release-control codes 27 and 28 answer from the descriptor cache: the list
// size recorded by 27, the list written by 28, and what protects the host's
// buffer when the cache changed in between.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QLErrors.h"
#include "ReleaseControlRecords.h"
#include "platform/PlatformTesting.h"
#include "ptp/PTPDeviceProps.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPReleaseControl.h"
#include "testing/CamlinkTesting.h"

namespace camlink {
namespace {

class AllowedValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PTP_Initialize(), 0); }

  void TearDown() override {
    for (UInt32 slot = 0; slot < kPTPVendorPropCount; ++slot)
      DeleteDevicePropDesc(&gPTPBlock, UInt16(kPTPVendorPropFirst + slot));
    camlink::resetForTests();
    platform::resetForTests();
  }

  // A descriptor in the cache, in place of the property's one, with room for
  // `values` enumeration values.
  PTPDevicePropDescBlock* cache(UInt16 code, UInt16 type, UInt8 form, size_t values) {
    auto* desc = reinterpret_cast<PTPDevicePropDescBlock*>(PTPNewPtrClear(Size(PTPPropDescSize(values))));
    desc->DevicePropertyCode = code;
    desc->DataType = type;
    desc->FormFlag = form;
    if (form == kPTPFormEnum) desc->Form.Enum.NumberofValues = UInt16(values);
    DeleteDevicePropDesc(&gPTPBlock, code);
    gPTPBlock.PropDescList[code - kPTPVendorPropFirst] = desc;
    return desc;
  }

  void cacheEnum(UInt16 code, UInt16 type, std::vector<UInt32> values) {
    PTPDevicePropDescBlock* desc = cache(code, type, kPTPFormEnum, values.size());
    for (size_t k = 0; k < values.size(); ++k) PTPPropDescValues(desc)[k].SupportedValue = values[k];
  }

  SInt32 sizeOf(UInt32 id, UInt16* size) { return PTP_ReleaseControlol(27, &id, sizeof id, size, sizeof *size); }

  SInt32 list(std::vector<UInt8>* out) {
    return PTP_ReleaseControlol(28, nullptr, 0, out->data(), UInt32(out->size()));
  }

  static UInt32 wordAt(const std::vector<UInt8>& bytes, size_t offset) {
    UInt32 word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
  }
};

// Each enumeration: its list size, then the list with the descriptor's type
// and the values at their width.
TEST_F(AllowedValuesTest, EnumerationsGiveTheirSizeAndValues) {
  struct Case {
    const char* what;
    UInt32 id;
    UInt16 code, type;
    std::vector<UInt32> values;
    std::vector<UInt8> bytes;
  };
  const Case cases[] = {
      {"unsigned bytes (beep)", 6, 0xD00B, kPTPTypeUINT8, {0, 1, 2}, {0, 1, 2}},
      {"signed bytes (contrast)", 18, 0xD017, kPTPTypeINT8, {0xFE, 0x00, 0x02}, {0xFE, 0x00, 0x02}},
      {"16-bit values (Av)", 24, 0xD01D, kPTPTypeUINT16, {0x30, 0x1234}, {0x30, 0, 0x34, 0x12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cacheEnum(c.code, c.type, c.values);
    UInt16 size = 0;
    ASSERT_EQ(sizeOf(c.id, &size), 0);
    EXPECT_EQ(size, 8 + c.bytes.size());
    std::vector<UInt8> out(size, 0xEE);
    ASSERT_EQ(list(&out), 0);
    EXPECT_EQ(wordAt(out, 0), c.values.size());
    EXPECT_EQ(wordAt(out, 4), c.type);
    EXPECT_EQ(std::vector<UInt8>(out.begin() + 8, out.end()), c.bytes);
  }
}

TEST_F(AllowedValuesTest, ImageTypesAreTriplesWithTheRawQualityLastRead) {
  PTPDevicePropDescBlock* desc = cache(0xD02C, kPTPTypeAUINT32, kPTPFormEnum, 3);
  const UInt32 pairs[3][2] = {{1, 0}, {16, 3}, {20, 0}};
  for (int k = 0; k < 3; ++k) {
    UInt32* words = PTPPropDescValues(desc)[k].SupportedArray;
    words[0] = 6;
    words[3] = pairs[k][0];
    words[6] = pairs[k][1];
  }
  UInt16 size = 0;
  ASSERT_EQ(sizeOf(39, &size), 0);
  EXPECT_EQ(size, 104);
  std::vector<UInt8> out(size, 0xEE);
  ASSERT_EQ(list(&out), 0);
  // No read of the release parameters yet: the raw quality is 0.
  EXPECT_EQ(wordAt(out, 0), 12u);
  EXPECT_EQ(wordAt(out, 4), 2u);
  EXPECT_EQ(std::vector<UInt8>(out.begin() + 8, out.begin() + 20),
            (std::vector<UInt8>{1, 0, 5, 0xFF, 0xFF, 0xFF, 2, 0, 0, 1, 3, 5}));
}

TEST_F(AllowedValuesTest, ZoomRangeIsCopiedWhole) {
  cache(0xD02A, kPTPTypeUINT16, kPTPFormRange, 0)->Form.Range = {0, 8, 1, {}, {}, {}, {}, {}, {}};
  UInt16 size = 0;
  ASSERT_EQ(sizeOf(0xD02A, &size), 0);
  EXPECT_EQ(size, 444);
  std::vector<UInt8> out(size);
  ASSERT_EQ(list(&out), 0);
  EXPECT_EQ(wordAt(out, 0), 0u);
  EXPECT_EQ(wordAt(out, 4), 8u);
  EXPECT_EQ(wordAt(out, 8), 1u);
}

TEST_F(AllowedValuesTest, UnknownIdentifiersAndMissingDescriptors) {
  UInt16 size = 0xBEEF;
  EXPECT_EQ(sizeOf(29, &size), -1);
  EXPECT_EQ(size, 0);
  size = 0xBEEF;
  EXPECT_EQ(sizeOf(6, &size), 0);  // no descriptor: nothing to list
  EXPECT_EQ(size, 0);
  std::vector<UInt8> out(16);
  EXPECT_EQ(list(&out), -1);
}

// A list longer than the host's 16-bit size could hold is refused.
TEST_F(AllowedValuesTest, ListTooLongForASixteenBitSizeIsRefused) {
  cacheEnum(0xD01D, kPTPTypeUINT16, std::vector<UInt32>(32764, 1));
  UInt16 size = 0;
  EXPECT_EQ(sizeOf(24, &size), -1);
  cacheEnum(0xD01D, kPTPTypeUINT16, std::vector<UInt32>(32763, 1));
  EXPECT_EQ(sizeOf(24, &size), 0);
  EXPECT_EQ(size, 65534);
}

// The event poll rebuilt the descriptor between 27 and 28: the host's buffer
// was sized for the old list, so nothing is written.
TEST_F(AllowedValuesTest, DescriptorChangedSinceTheSizeWasAskedIsRefused) {
  cacheEnum(0xD00B, kPTPTypeUINT8, {0, 1});
  UInt16 size = 0;
  ASSERT_EQ(sizeOf(6, &size), 0);
  cacheEnum(0xD00B, kPTPTypeUINT8, {0, 1, 2, 3, 4, 5, 6, 7});
  std::vector<UInt8> out(size, 0xEE);
  EXPECT_EQ(list(&out), -1);
  EXPECT_EQ(out, std::vector<UInt8>(size, 0xEE));
  cacheEnum(0xD00B, kPTPTypeUINT16, {0, 1});
  EXPECT_EQ(list(&out), -1);
}

TEST_F(AllowedValuesTest, BufferSmallerThanTheListIsRefused) {
  cacheEnum(0xD01D, kPTPTypeUINT16, {1, 2, 3});
  UInt16 size = 0;
  ASSERT_EQ(sizeOf(24, &size), 0);
  std::vector<UInt8> out(size - 1, 0xEE);
  EXPECT_EQ(list(&out), SInt32(kQLBadArgument));
  EXPECT_EQ(out, std::vector<UInt8>(size - 1, 0xEE));
}

}  // namespace
}  // namespace camlink
