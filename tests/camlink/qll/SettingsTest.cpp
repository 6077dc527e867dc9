// Settings through the tagged read and write, the direct queries and the
// pass-through records.
#include <cstring>
#include <string>

#include "QllFixture.h"
#include "sim/compact/Protocol.h"

namespace qlltest {
namespace {

// The record for tag 3, read and written through a plain pointer. The test depends on these three
// 32-bit fields being in this order, because it checks cameraTime after the write changes the
// record.
struct ClockSetting {
  UInt32 cameraTime;
  SInt32 timeZone;
  SInt32 timeZoneInfo;
};
// The offset the test adds before writing and expects to be taken off again. The sum 2082844800 +
// 1700000000 = 3782844800 still fits in a UInt32.
constexpr UInt32 kMacSecondsAt1970 = 2082844800;

// Tag 2 is the owner name. The read buffer is first filled with 'x', so EXPECT_STREQ passes only
// if the read writes the name's terminator as well as its characters.
TEST_F(QllTest, OwnerNameIsWrittenAndReadBack) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  char owner[] = "Ada Lovelace";
  EXPECT_EQ(qll.qllWriteSetting(connH, 2, owner), 0u);
  char read[256];
  std::memset(read, 'x', sizeof read);
  EXPECT_EQ(qll.qllReadSetting(connH, 2, read), 0u);
  EXPECT_STREQ(read, owner);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// The write changes the caller's record in place: 2082844800 + 1700000000 goes in, and 1700000000
// is left in cameraTime. The read then gives back the written sum, or up to 59 seconds more, to
// allow for time passing on the camera between the two calls.
TEST_F(QllTest, ClockWriteLeavesTheCameraTimeInTheCallersWord) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  ClockSetting clock{kMacSecondsAt1970 + 1700000000, 0, 0};
  EXPECT_EQ(qll.qllWriteSetting(connH, 3, &clock), 0u);
  EXPECT_EQ(clock.cameraTime, 1700000000u);
  ClockSetting read{};
  EXPECT_EQ(qll.qllReadSetting(connH, 3, &read), 0u);
  EXPECT_GE(read.cameraTime, kMacSecondsAt1970 + 1700000000);
  EXPECT_LT(read.cameraTime, kMacSecondsAt1970 + 1700000000 + 60);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// On a compact camera, tag 5 can be read but not written, and tags 0, 10 and 99 are refused. Null
// data on tag 2 is kQLBadArgument here, while the reflex test below gets 0 for the same call.
TEST_F(QllTest, TagsOfTheCompactTable) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  char firmware[8];
  EXPECT_EQ(qll.qllReadSetting(connH, 5, firmware), 0u);
  // Seven characters plus the terminator exactly fill firmware[8].
  EXPECT_STREQ(firmware, "1.0.2.0");
  UInt32 word = 0;
  EXPECT_EQ(qll.qllWriteSetting(connH, 5, &word), camlink::kQLNotSupported);
  for (UInt32 tag : {0u, 10u, 99u}) EXPECT_EQ(qll.qllReadSetting(connH, tag, &word), camlink::kQLNotSupported) << tag;
  EXPECT_EQ(qll.qllReadSetting(connH, 6, &word), 0u);
  EXPECT_EQ(word, 0x20000006u);
  EXPECT_EQ(qll.qllReadSetting(connH, 8, &word), 0u);
  EXPECT_EQ(word, 1207001u);
  EXPECT_EQ(qll.qllReadSetting(connH, 2, nullptr), camlink::kQLBadArgument);
  EXPECT_EQ(qll.qllGetFunctionMapNum(connH, &word), 0u);
  EXPECT_EQ(word, 4u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// A name of kOwnerNameMaxChars characters must come back whole with one terminator.
TEST_F(QllTest, LongestOwnerNameIsReadWithItsTerminatorAndNothingMore) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  std::string longName(sim::compact::kOwnerNameMaxChars, 'o');
  EXPECT_EQ(qll.qllWriteSetting(connH, 2, longName.data()), 0u);
  char read[300];
  std::memset(read, 'x', sizeof read);
  EXPECT_EQ(qll.qllReadSetting(connH, 2, read), 0u);
  EXPECT_EQ(std::string(read), longName);
  // read[size] holds the terminator. The byte after it must still be the 'x' fill, so the read
  // wrote exactly size + 1 bytes.
  EXPECT_EQ(read[longName.size() + 1], 'x');
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// The name is put straight into the simulated camera, filling all kOwnerNameFieldBytes of its
// field with no zero. The library has to add the terminator itself.
TEST_F(QllTest, OwnerNameFillingTheCamerasFieldIsReadWithATerminator) {
  sim::compact::CameraSettings settings = compact->camera().settings();
  settings.ownerName = std::string(sim::compact::kOwnerNameFieldBytes, 'w');  // no terminator on the wire
  compact->camera().setSettings(settings);
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  char read[300];
  std::memset(read, 'x', sizeof read);
  EXPECT_EQ(qll.qllReadSetting(connH, 2, read), 0u);
  // strnlen keeps the comparison inside the buffer even if no terminator was written, so that case
  // fails as a mismatch.
  EXPECT_EQ(std::string(read, strnlen(read, sizeof read)), settings.ownerName);
  EXPECT_EQ(read[settings.ownerName.size() + 1], 'x');
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// On the reflex driver the name read goes through to the driver. After the call log is cleared,
// null data on read, write and model description each returns 0, and the driver's log stays empty.
TEST_F(QllTest, ReflexSettingsReachTheDriverAndNullDataCallsNothing) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  char owner[64] = {};
  EXPECT_EQ(qll.qllReadSetting(connH, 2, owner), 0u);
  EXPECT_STREQ(owner, "Owner");
  sim::reflex::clearCalls(sim::reflex::Driver::kUSB);
  EXPECT_EQ(qll.qllReadSetting(connH, 2, nullptr), 0u);
  EXPECT_EQ(qll.qllWriteSetting(connH, 2, nullptr), 0u);
  qlModelDescrip* none = nullptr;
  EXPECT_EQ(qll.qllGetModelDescrip(connH, none), 0u);
  EXPECT_EQ(sim::reflex::callNames(sim::reflex::Driver::kUSB), std::vector<std::string>{});
  UInt32 kelvin = 0;
  EXPECT_EQ(qll.qllGetDirectWhiteBalanceSetting(connH, &kelvin), 0u);
  EXPECT_EQ(kelvin, 5200u);
  // The fwcamdrv-only pairs do nothing on another driver.
  UInt8 record[16] = {};
  // The log is cleared again so that only calls made by qllSetJpegQuality are counted.
  sim::reflex::clearCalls(sim::reflex::Driver::kUSB);
  EXPECT_EQ(qll.qllSetJpegQuality(connH, 8, record), 0u);
  EXPECT_TRUE(sim::reflex::callNames(sim::reflex::Driver::kUSB).empty());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
