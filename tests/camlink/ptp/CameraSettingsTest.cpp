// The camera's settings through the remote-API layer's PTP column: query,
// owner name, clock, buzzer, battery word, file-name prefix, play-back and
// the function-support record.
#include <algorithm>
#include <cstring>
#include <string>

#include "PTPCameraFixture.h"
#include "remote/APIRecords.h"
#include "remote/CameraInfo.h"
#include "sim/ptp/PtpCodes.h"

namespace camlink::test {
namespace {

using namespace sim::ptp;

// Widens each character of text into one 32-bit element, the form setPropertyValue takes for an
// array value. With terminated set, a zero element follows, so "ABC" gives three elements, or four
// with the zero.
std::vector<std::uint32_t> Bytes32(const std::string& text, bool terminated) {
  std::vector<std::uint32_t> bytes(text.begin(), text.end());
  if (terminated) bytes.push_back(0);
  return bytes;
}

// Collects the SetDevicePropValue transactions for property code, starting at index from. A test
// takes transactions().size() before its call and passes it here, so only the writes that call
// made are counted.
std::vector<Transaction> Writes(PtpCamera& cam, UInt16 code, size_t from) {
  std::vector<Transaction> found;
  auto all = cam.transactions();
  for (size_t i = from; i < all.size(); ++i) {
    if (all[i].code == kOpSetDevicePropValue && all[i].params.at(0) == code) found.push_back(all[i]);
  }
  return found;
}

// Provides a zero-filled buffer of kQLQueryInfoBufferBytes for the query. info() views its start
// as the QLQueryInfo record. owner() reads the name at kQLQueryOwnerNameOffset as a C string, so
// it stops at the first zero byte.
struct QueryBuffer {
  UInt8 bytes[kQLQueryInfoBufferBytes] = {};
  QLQueryInfo* info() { return reinterpret_cast<QLQueryInfo*>(bytes); }
  std::string owner() { return std::string(reinterpret_cast<const char*>(bytes + kQLQueryOwnerNameOffset)); }
};

TEST_F(PTPCameraTest, QueryReadsOwnerModelAndFirmware) {
  model.modelName = "Quill 600";
  openWithCard();
  QueryBuffer query;
  // The size of the whole byte array is passed, so it covers the owner name at its offset as well
  // as the record.
  ASSERT_EQ(APIQuery(query.info(), sizeof query.bytes), 0);
  EXPECT_EQ(query.owner(), "Owner");
  EXPECT_STREQ(query.info()->modelName, "Quill 600");
  EXPECT_EQ(query.info()->firmwareVersion, 0x01000000u);
  EXPECT_EQ(query.info()->remoteAPIVersion, gPTPBlock.RemoteAPIVer);
  EXPECT_TRUE(query.info()->remoteAPIVersion & kRemoteAPIVersionHasFunctionInfo);
}

TEST_F(PTPCameraTest, OwnerNamesAreBoundedByWhatArrivedAndByTheRecord) {
  openWithCard();
  struct Case {
    std::vector<std::uint32_t> bytes;
    SInt32 status;
    std::string owner;
  };
  // With its terminator, longest fills exactly 256 elements. Two more characters push the name
  // past what is read, so the query must give -1. Its zero-filled owner field then reads back as
  // an empty string.
  const std::string longest(255, 'N');
  const Case cases[] = {
      {Bytes32("ABC", false), 0, "ABC"},        // three bytes, no terminator
      {Bytes32(longest, true), 0, longest},     // 256 bytes: all of it
      {Bytes32(longest + "XY", true), -1, ""},  // more than the 256 read
  };
  for (const Case& c : cases) {
    camera().setPropertyValue(kPropOwnerName, c.bytes);
    // Each case gets a fresh zero-filled buffer, so an owner left by an earlier case cannot make
    // an empty result pass.
    QueryBuffer query;
    EXPECT_EQ(APIQuery(query.info(), sizeof query.bytes), c.status);
    EXPECT_EQ(query.owner(), c.owner);
  }
}

TEST_F(PTPCameraTest, TheOwnerNameIsSentWithItsTerminator) {
  openWithCard();
  size_t before = camera().transactions().size();
  ASSERT_EQ(APISetOwnerName("ABCDE"), 0);
  std::vector<Transaction> writes = Writes(camera(), kPropOwnerName, before);
  ASSERT_EQ(writes.size(), 1u);
  // The value goes out as an array: a little-endian 32-bit count of 6 (five letters plus the
  // terminator), then one byte per element.
  EXPECT_EQ(writes[0].dataOut, (Bytes{6, 0, 0, 0, 'A', 'B', 'C', 'D', 'E', 0}));
  QueryBuffer query;
  ASSERT_EQ(APIQuery(query.info(), sizeof query.bytes), 0);
  EXPECT_EQ(query.owner(), "ABCDE");
}

TEST_F(PTPCameraTest, ClockIsReadAndSetInCameraSeconds) {
  openWithCard();
  // The record is seeded with non-zero values, so the zeros expected in the time-zone fields show
  // that the call wrote them.
  QLTimeInfo time{1, 2, 3};
  ASSERT_EQ(APIGetCameraTime(&time), 0);
  // The two-second tolerance lets the camera clock advance between the read and clockSeconds().
  EXPECT_NEAR(double(time.cameraTime), double(camera().clockSeconds()), 2.0);
  EXPECT_EQ(time.timeZone, 0);
  EXPECT_EQ(time.timeZoneInfo, 0);
  size_t before = camera().transactions().size();
  // Only cameraTime is sent. The 9s in the time-zone fields do not appear in the four bytes
  // written, which are 0x12345678 in little-endian order.
  QLTimeInfo set{0x12345678, 9, 9};
  ASSERT_EQ(APISetCameraTime(&set), 0);
  std::vector<Transaction> writes = Writes(camera(), kPropClock, before);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].dataOut, (Bytes{0x78, 0x56, 0x34, 0x12}));
}

TEST_F(PTPCameraTest, AClockWithoutDescriptorReadsAsFailureNotRefusal) {
  DropProperty(model, kPropClock);
  openWithCard();
  QLTimeInfo time{7, 7, 7};
  // The status is -2, and the seeded 7 still in cameraTime shows that nothing was written into the
  // record.
  EXPECT_EQ(APIGetCameraTime(&time), -2);
  EXPECT_EQ(time.cameraTime, 7u);
}

TEST_F(PTPCameraTest, BuzzerIsReadAndWrittenAsAByte) {
  openWithCard();
  // onOff starts at 7, so a read that wrote nothing cannot pass as 1.
  UInt32 onOff = 7;
  ASSERT_EQ(APIGetBuzzerSetting(&onOff), 0);
  EXPECT_EQ(onOff, 1u);
  // The low byte of 0x100 is zero, so the buzzer reads back as 0 (off).
  ASSERT_EQ(APISetBuzzerSetting(0x100), 0);  // only the low byte goes
  ASSERT_EQ(APIGetBuzzerSetting(&onOff), 0);
  EXPECT_EQ(onOff, 0u);
}

TEST_F(PTPCameraTest, BatteryWordCarriesKindAndLevel) {
  openWithCard();
  struct Case {
    std::int64_t kind, status;
    UInt32 word;
  };
  // Each row pairs a kind and a status with the expected word. Kind 2 with status 1 gives
  // 0x20000006 and kind 5 with status 2 gives 0x50000003. Kind 0 and kind 7 leave the high bits
  // clear, giving 2 and 0.
  const Case cases[] = {{2, 1, 0x20000006}, {0, 3, 2}, {7, 4, 0}, {5, 2, 0x50000003}, {1, 0, 0x10000000}};
  for (const Case& c : cases) {
    camera().setPropertyValue(kPropBatteryKind, c.kind);
    camera().setPropertyValue(kPropBatteryStatus, c.status);
    // The word starts at all ones, so every bit of the expected value must have been written.
    UInt32 word = 0xFFFFFFFF;
    ASSERT_EQ(APIGetCurrentBatteryStatus(&word), 0);
    EXPECT_EQ(word, c.word) << c.kind << "/" << c.status;
  }
}

TEST_F(PTPCameraTest, FileNamePrefixNeverReachesTheCamera) {
  openWithCard();
  size_t before = camera().transactions().size();
  UInt8 prefix[kFileNamePrefixBytes];
  // The prefix is filled with 0xAB, so the zeros checked below must come from the get call.
  std::memset(prefix, 0xAB, sizeof prefix);
  ASSERT_EQ(APIGetFileNamePrefix(prefix), 0);
  for (UInt8 byte : prefix) EXPECT_EQ(byte, 0);
  ASSERT_EQ(APISetFileNamePrefix(prefix), 0);
  // Neither call adds a transaction: the prefix is answered with zeros and the set is accepted
  // without anything being sent.
  EXPECT_EQ(camera().transactions().size(), before);
}

TEST_F(PTPCameraTest, LeavingPlayBackRunsItsOperation) {
  openWithCard();
  size_t before = camera().transactions().size();
  ASSERT_EQ(APIExitPlayBackMode(), 0);
  auto all = camera().transactions();
  ASSERT_EQ(all.size(), before + 1);
  EXPECT_EQ(all.back().code, kOpTerminatePlaybackMode);
}

TEST_F(PTPCameraTest, FunctionInformationDescribesTheCamera) {
  // The model name has 40 characters, while the name property is later set to "Quill". The record
  // is expected to hold 31 'M's, which is the model name cut to 31 characters.
  model.modelName = std::string(40, 'M');
  PropertyDesc types = arrayProperty(kPropImageTypes, kTypeArrayUInt32, imageTypeElements({}), false);
  types.formFlag = kFormEnumeration;
  // Twenty elements are enumerated, each {k, 0, 100 + k, 200 + k, 0, 0}. The record reads the
  // third element as height, the fourth as width and k as format.
  for (UInt32 k = 0; k < 20; ++k) types.allowedValues.emplace_back(imageTypeElements({k, 0, 100 + k, 200 + k, 0, 0}));
  PutProperty(model, types);
  // plug() is used instead of openWithCard(), so the name value can be changed and card A added
  // before open().
  PtpCamera& cam = plug();
  cam.setPropertyValue(kPropModelName, std::string("Quill"));  // a string value carries at most 30
  cam.addStorage(cardA());
  ASSERT_EQ(open(), 0);

  FUNCTION_INFO info{};
  ASSERT_EQ(APIGetCameraFunctionInfo(&info), 0);
  // The record is packed: its words are copied out before they are compared.
  const UInt32 words[] = {info.totalSizeOfThisStructure,
                          info.modelSpecificID,
                          info.supportFileSize.validNumOfSize,
                          info.supportFileSize.kindOfFileItem[15].height,
                          info.supportFileSize.kindOfFileItem[15].width,
                          info.supportFileSize.kindOfFileItem[15].format,
                          info.supportThumbnailFrame.bottom,
                          info.supportThumbnailFrame.right,
                          info.supportrdEvents.numOfItems,
                          info.supportrdEvents.eventMap[4],
                          info.supportedFunctions.numOfItems,
                          info.supportedFunctions.functionMap[0],
                          info.supportedFunctions.functionMap[1]};
  // Only 16 of the 20 image types are counted. Item 15 carries the k = 15 element: height 100 + 15
  // = 115, width 200 + 15 = 215, format 15.
  const UInt32 expected[] = {832, 0x03370000, 16, 115, 215, 15, 120, 160, 20, 0x80000000, 44, 0xC0008000, 0x80008000};
  // Each mismatch prints the index of its word, so the differing field can be found in the list
  // above.
  for (size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(words[i], expected[i]) << "word " << i;
  EXPECT_EQ(std::string(info.modelName), std::string(31, 'M'));
  // Only two bits of this map word are checked, not its whole value.
  const UInt32 capture = info.supportedFunctions.functionMap[26];
  EXPECT_TRUE(capture & 0x80000000u);
  EXPECT_TRUE(capture & 0x10000000u);  // viewfinder operation listed
}

}  // namespace
}  // namespace camlink::test
