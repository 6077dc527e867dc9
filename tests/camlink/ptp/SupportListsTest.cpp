// What a camera's DeviceInfo says it supports, as flag lists.
#include <gtest/gtest.h>

#include <vector>

#include "ptp/PTPEngine.h"
#include "ptp/PTPSupportLists.h"

namespace camlink {
namespace {

// A DeviceInfo that lists `operations` and `properties`.
struct ListedDeviceInfo {
  // info points into ops and props, so it is valid only while this object lives where it was
  // built. An empty vector gives a null pointer with count 0.
  ListedDeviceInfo(std::vector<UInt16> operations, std::vector<UInt16> properties)
      : ops(std::move(operations)), props(std::move(properties)) {
    info.opCodeVec = {ops.empty() ? nullptr : ops.data(), UInt32(ops.size())};
    info.propVec = {props.empty() ? nullptr : props.data(), UInt32(props.size())};
  }
  std::vector<UInt16> ops, props;
  DeviceInfoDataSet info{};
};

// Operations 0x1001 and 0x101C are flagged in the standard list and 0x9020 and 0x9023 in the
// extended one. 0x1025 and 0x9024 are flagged in neither, and a null list answers 0.
TEST(PTPSupportListsTest, ListsFlagTheCodesInRangeAndIgnoreOthers) {
  PTPDataBlock ptp{};
  ListedDeviceInfo device({0x1001, 0x101C, 0x9020, 0x9023, 0x1025, 0x9024}, {0x5007, 0xD045, 0xD04A, 0xD050, 0x5020});
  ASSERT_EQ(SetDeviceSupportInfo(&ptp, &device.info), 0);
  EXPECT_EQ(SupportedOperation(ptp.SupportedOperationList, 0x1001), 1);
  EXPECT_EQ(SupportedOperation(ptp.SupportedOperationList, 0x101C), 1);
  EXPECT_EQ(SupportedOperation(ptp.SupportedOperationList, 0x1002), 0);
  EXPECT_EQ(SupportedOperation(ptp.SupportedOperationExList, 0x9020), 1);
  EXPECT_EQ(SupportedOperation(ptp.SupportedOperationExList, 0x9023), 1);
  EXPECT_EQ(SupportedOperation(ptp.SupportedOperationList, 0x1025), 0);
  EXPECT_EQ(SupportedOperation(ptp.SupportedOperationExList, 0x9024), 0);
  EXPECT_EQ(SupportedOperation(nullptr, 0x1001), 0);
  // Property flags are indexed by the code's low byte: 0xD045 sets SupportedPropExList[0x45], and
  // 0x5007 sets SupportedPropList[0x07].
  EXPECT_EQ(ptp.SupportedPropExList[0x45], 1);
  EXPECT_EQ(ptp.SupportedPropExList[0x4A], 1);
  EXPECT_EQ(ptp.SupportedPropList[0x07], 1);
}

TEST(PTPSupportListsTest, PropertySupport) {
  PTPDataBlock ptp{};
  ListedDeviceInfo device({0x1001}, {0xD045});
  ASSERT_EQ(SetDeviceSupportInfo(&ptp, &device.info), 0);
  EXPECT_EQ(CheckPropSupport(&ptp, 0x5007), 0);  // standard codes need no listing
  EXPECT_EQ(CheckPropSupport(&ptp, 0xD045), 0);
  // 0xD046 and 0xD04B were never listed, 0x6000 is neither standard nor listed, and a null block
  // is refused: each answers 80.
  EXPECT_EQ(CheckPropSupport(&ptp, 0xD046), 80);
  EXPECT_EQ(CheckPropSupport(&ptp, 0xD04B), 80);
  EXPECT_EQ(CheckPropSupport(&ptp, 0x6000), 80);
  EXPECT_EQ(CheckPropSupport(nullptr, 0x5007), 80);
}

// A DeviceInfo with empty arrays leaves the previous flags in place, while non-empty arrays
// replace them wholesale. A null block or null DeviceInfo returns -1.
TEST(PTPSupportListsTest, EmptyArraysKeepTheListsAndEitherMissingArgumentIsRefused) {
  PTPDataBlock ptp{};
  ListedDeviceInfo first({0x1001, 0x9020}, {0xD045});
  ASSERT_EQ(SetDeviceSupportInfo(&ptp, &first.info), 0);
  ListedDeviceInfo empty({}, {});
  ASSERT_EQ(SetDeviceSupportInfo(&ptp, &empty.info), 0);
  EXPECT_EQ(SupportedOperation(ptp.SupportedOperationExList, 0x9020), 1);
  EXPECT_EQ(ptp.SupportedPropExList[0x45], 1);

  ListedDeviceInfo other({0x1002}, {0xD001});
  ASSERT_EQ(SetDeviceSupportInfo(&ptp, &other.info), 0);
  EXPECT_EQ(SupportedOperation(ptp.SupportedOperationList, 0x1001), 0);  // a new list replaces the old
  // 0xD001 replaced the list, so 0xD045's flag at 0x45 is gone.
  EXPECT_EQ(ptp.SupportedPropExList[0x45], 0);

  EXPECT_EQ(SetDeviceSupportInfo(nullptr, &first.info), -1);
  EXPECT_EQ(SetDeviceSupportInfo(&ptp, nullptr), -1);
  EXPECT_EQ(SetDeviceSupportInfo(nullptr, nullptr), -1);
}

}  // namespace
}  // namespace camlink
