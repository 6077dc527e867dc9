// The descriptor cache and the usability test on the emulated camera: what
// is refused before anything is sent, and the descriptors a write refreshes.
#include <algorithm>

#include "PTPCameraFixture.h"
#include "ptp/PTPDeviceProps.h"
#include "sim/ptp/PtpCodes.h"

namespace camlink::test {
namespace {

using namespace sim::ptp;

size_t Count(const std::vector<Transaction>& all, size_t from, UInt16 code) {
  return size_t(
      std::count_if(all.begin() + long(from), all.end(), [code](const Transaction& t) { return t.code == code; }));
}

TEST_F(PTPCameraTest, PropertiesThatMayNotBeUsedAreRefusedWithoutAnExchange) {
  PutProperty(model, numberProperty(kPropBuzzer, kTypeUInt8, 1, true));   // no form, and not used without one
  PutProperty(model, numberProperty(kPropClock, kTypeUInt32, 0, false));  // read-only
  openWithCard();
  size_t before = camera().transactions().size();
  PTPDevicePropValueBlock value{};
  EXPECT_EQ(GetDevicePropValueProcess(&gPTPBlock, &value, kPropBuzzer), kPTPPropRefused);
  EXPECT_EQ(SetDevicePropValueProcess(&gPTPBlock, &value, kPropBuzzer), kPTPPropRefused);
  EXPECT_EQ(SetDevicePropValueProcess(&gPTPBlock, &value, kPropClock), kPTPPropRefused);
  EXPECT_EQ(GetDevicePropValueProcess(&gPTPBlock, &value, 0xD006), kPTPPropRefused);  // release control is off
  EXPECT_EQ(GetDevicePropValueProcess(&gPTPBlock, &value, 0xD050), kPTPPropRefused);  // no such slot
  EXPECT_EQ(GetDevicePropValueProcess(nullptr, &value, kPropClock), -1);
  EXPECT_EQ(GetDevicePropValueProcess(&gPTPBlock, nullptr, kPropClock), -1);
  EXPECT_EQ(camera().transactions().size(), before);
  UInt32 seconds = 0;
  EXPECT_EQ(ReadNumericProp(&gPTPBlock, kPropClock, &seconds), 0);  // readable still
}

TEST_F(PTPCameraTest, AWriteRebuildsTheDescriptorsTheCameraListsAsChanged) {
  openWithCard();
  camera().markPropertiesChanged({kPropBuzzer, 0xD004, 0xD060});
  size_t before = camera().transactions().size();
  ASSERT_EQ(WriteNumericProp(&gPTPBlock, kPropBuzzer, kTypeUInt8, 0), 0);
  auto all = camera().transactions();
  EXPECT_EQ(Count(all, before, kOpGetChangedReleaseParamsList), 1u);
  // Only the buzzer has a slot and a data type: read twice to rebuild it.
  EXPECT_EQ(Count(all, before, kOpGetDevicePropDesc), 2u);
  ASSERT_NE(CachedPropDesc(&gPTPBlock, kPropBuzzer), nullptr);
  EXPECT_EQ(CachedPropDesc(&gPTPBlock, kPropBuzzer)->CurrentValue, 0u);
}

TEST_F(PTPCameraTest, AChangedListClaimingMoreCodesThanArrivedIsWalkedOnlyOverWhatArrived) {
  openWithCard();
  camera().markPropertiesChanged({kPropBuzzer});
  ContainerFault claims = ContainerFault::onData(kOpGetChangedReleaseParamsList);
  claims.payloadWords = {{0, 40}};  // the count says 40, one code follows
  camera().addFault(claims);
  size_t before = camera().transactions().size();
  ASSERT_EQ(WriteNumericProp(&gPTPBlock, kPropBuzzer, kTypeUInt8, 0), 0);
  EXPECT_EQ(Count(camera().transactions(), before, kOpGetDevicePropDesc), 2u);
}

TEST_F(PTPCameraTest, AnEnumerationDescriptorIsReadAtItsSize) {
  openWithCard();
  const PTPDevicePropDescBlock* desc = CachedPropDesc(&gPTPBlock, kPropBuzzer);
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->FormFlag, kPTPFormEnum);
  ASSERT_EQ(desc->Form.Enum.NumberofValues, 2);
  EXPECT_EQ(PTPPropDescValues(desc)[0].SupportedValue, 0u);
  EXPECT_EQ(PTPPropDescValues(desc)[1].SupportedValue, 1u);
}

}  // namespace
}  // namespace camlink::test
