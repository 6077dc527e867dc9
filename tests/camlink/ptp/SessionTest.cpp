// A PTP camera carried into a session and out of it: opened through the
// device watcher's PTP branch and OpenRemoteAPI_X, with every step of the
// wake-up on the wire, and shut down again.
#include <algorithm>

#include "PTPCameraFixture.h"
#include "ptp/PTPDeviceProps.h"
#include "ptp/PTPSession.h"
#include "sim/ptp/PtpCodes.h"

namespace camlink::test {
namespace {

using namespace sim::ptp;

// The SetDevicePropValue transactions of `code` among `all`, with their data.
std::vector<Transaction> PropertyWrites(const std::vector<Transaction>& all, UInt16 code) {
  std::vector<Transaction> writes;
  for (const Transaction& t : all) {
    if (t.code == kOpSetDevicePropValue && !t.params.empty() && t.params[0] == code) writes.push_back(t);
  }
  return writes;
}

void SetEmulateMode(PtpCameraModel& model, std::int64_t mode) {
  for (PropertyDesc& desc : model.properties) {
    if (desc.code == kPropEventEmulateMode) desc.current = mode;
  }
}

TEST_F(PTPCameraTest, OpenRunsEveryStepOfTheWakeUp) {
  PtpCamera& cam = plug();
  cam.addStorage(cardA());
  cam.addStorage(cardB());
  cam.addFile(cardA().id, "DCIM\\100XXXXX\\IMG_0001.JPG", FileOf(100));
  ASSERT_EQ(open(), 0);

  std::vector<Transaction> all = cam.transactions();
  ASSERT_GE(all.size(), 4u);
  EXPECT_EQ(all[0].code, kOpGetDeviceInfo);
  EXPECT_EQ(all[0].transactionId, 0u);
  EXPECT_EQ(all[1].code, kOpOpenSession);
  EXPECT_EQ(all[1].transactionId, 1u);
  EXPECT_EQ(all[1].params, std::vector<std::uint32_t>{1});
  EXPECT_EQ(all[2].code, kOpGetStorageIDs);
  EXPECT_TRUE(cam.sessionOpen());

  // The event mode is saved, switched to the poll's and the null packet off.
  EXPECT_EQ(gPTPBlock.curEmulateMode, 1);
  EXPECT_EQ(cam.eventEmulateMode(), kEventEmulateModePoll);
  ASSERT_EQ(PropertyWrites(all, kPropNullPacket).size(), 1u);
  EXPECT_EQ(PropertyWrites(all, kPropNullPacket)[0].dataOut, Bytes{0});

  // Transfer sizes, first storage, free space, table and descriptors.
  EXPECT_EQ(gPTPBlock.recMaxSize, 0x8000u);
  EXPECT_EQ(gPTPBlock.sendMaxSize, 0x8000u);
  EXPECT_EQ(gPTPBlock.StorageID, cardA().id);
  ASSERT_EQ(gPTPBlock.storageInfoChagedList.StorageNum, 2u);
  EXPECT_EQ(gPTPBlock.storageInfoChagedList.StorageInfoChagedDataptr[1].StorageID, cardB().id);
  EXPECT_GT(gPTPBlock.storageInfoChagedList.StorageInfoChagedDataptr[1].FreeSpaceInBytes, 0u);
  EXPECT_EQ(tablePaths()[0], "A:");
  EXPECT_EQ(tablePaths()[1], "B:");
  EXPECT_NE(CachedPropDesc(&gPTPBlock, kPropEventEmulateMode), nullptr);
  EXPECT_EQ(CachedPropDesc(&gPTPBlock, 0xD004), nullptr);
  EXPECT_EQ(CachedPropDesc(&gPTPBlock, 0xD006), nullptr);  // release control is off
  EXPECT_TRUE(gPTPBlock.RemoteAPIVer & 0x80000000);

  // Shut-down: the mode found goes back, the session closes, all is freed.
  size_t before = cam.transactions().size();
  CloseRemoteAPI_X();
  all = cam.transactions();
  std::vector<Transaction> closing(all.begin() + long(before), all.end());
  ASSERT_EQ(PropertyWrites(closing, kPropEventEmulateMode).size(), 1u);
  EXPECT_EQ(cam.eventEmulateMode(), 1);
  EXPECT_EQ(closing.back().code, kOpCloseSession);
  EXPECT_FALSE(cam.sessionOpen());
  EXPECT_EQ(gPTPBlock.transactionID, 0u);
  EXPECT_EQ(gPTPFullPathToHandleNumBlock.TotalFileNum, 0u);
  EXPECT_EQ(gPTPBlock.devInfo.opCodeVec.addr, nullptr);
  EXPECT_EQ(CachedPropDesc(&gPTPBlock, kPropEventEmulateMode), nullptr);
  EXPECT_EQ(gPTPBlock.storageInfoChagedList.StorageNum, 0u);
}

TEST_F(PTPCameraTest, ACameraAlreadyInPollModeIsNotSwitchedAndKeepsItAfterwards) {
  SetEmulateMode(model, kEventEmulateModePoll);
  openWithCard();
  std::vector<Transaction> all = camera().transactions();
  EXPECT_TRUE(PropertyWrites(all, kPropEventEmulateMode).empty());
  EXPECT_TRUE(PropertyWrites(all, kPropNullPacket).empty());
  size_t before = all.size();
  CloseRemoteAPI_X();
  all = camera().transactions();
  std::vector<Transaction> closing(all.begin() + long(before), all.end());
  ASSERT_EQ(PropertyWrites(closing, kPropEventEmulateMode).size(), 1u);
  EXPECT_EQ(PropertyWrites(closing, kPropEventEmulateMode)[0].dataOut, (Bytes{7, 0}));
}

TEST_F(PTPCameraTest, AnUnansweredDeviceInfoIsAskedForOnceMoreWithTransactionZero) {
  PtpCamera& cam = plug();
  cam.addStorage(cardA());
  ContainerFault noData = ContainerFault::onData(kOpGetDeviceInfo);
  noData.withheld = true;
  ContainerFault noResponse = ContainerFault::onResponse(kOpGetDeviceInfo);
  noResponse.withheld = true;
  cam.addFault(noData);
  cam.addFault(noResponse);
  ASSERT_EQ(open(), 0);
  std::vector<Transaction> all = cam.transactions();
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0].code, kOpGetDeviceInfo);
  EXPECT_EQ(all[1].code, kOpGetDeviceInfo);
  EXPECT_EQ(all[1].transactionId, 0u);
  EXPECT_EQ(all[2].code, kOpOpenSession);
  EXPECT_TRUE(cam.sessionOpen());
}

TEST_F(PTPCameraTest, ACameraWithoutStorageOpensWithAnEmptyTable) {
  plug();
  ASSERT_EQ(open(), 0);
  EXPECT_EQ(gPTPBlock.StorageID, 0u);
  EXPECT_EQ(gPTPFullPathToHandleNumBlock.TotalFileNum, 0u);
}

TEST_F(PTPCameraTest, EveryDescriptorFailingRefusesTheEventModeAndTheWakeUp) {
  PtpCamera& cam = plug();
  cam.addStorage(cardA());
  for (int i = 0; i < 2 * 75; ++i) {
    ContainerFault refused = ContainerFault::onResponse(kOpGetDevicePropDesc);
    refused.codeAs = kRspGeneralError;
    cam.addFault(refused);
  }
  EXPECT_EQ(open(), 80);
  for (UInt32 slot = 0; slot < kPTPVendorPropCount; ++slot) EXPECT_EQ(gPTPBlock.PropDescList[slot], nullptr);
}

// A wake-up that fails late leaves the table, the descriptors and the
// DeviceInfo behind; the next one frees them before building anew (the
// leak check at the end of the program would see them otherwise).
TEST_F(PTPCameraTest, TheNextWakeUpFreesWhatAFailedOneLeft) {
  DropProperty(model, kPropMaxSendBlock);
  PtpCamera& cam = plug();
  cam.addStorage(cardA());
  cam.addFile(cardA().id, "DCIM\\100XXXXX\\IMG_0001.JPG", FileOf(10));
  EXPECT_EQ(open(), 80);  // 0xD02E is not there to be read
  EXPECT_EQ(gPTPFullPathToHandleNumBlock.TotalFileNum, 4u);
  EXPECT_NE(gPTPBlock.devInfo.opCodeVec.addr, nullptr);
  EXPECT_EQ(PTP_WakeUp(), 80);
  EXPECT_EQ(gPTPFullPathToHandleNumBlock.TotalFileNum, 4u);
  PTP_Terminate();
  EXPECT_EQ(gPTPFullPathToHandleNumBlock.TotalFileNum, 0u);
  EXPECT_EQ(gPTPBlock.devInfo.opCodeVec.addr, nullptr);
  EXPECT_EQ(CachedPropDesc(&gPTPBlock, kPropEventEmulateMode), nullptr);
}

TEST_F(PTPCameraTest, WithoutBuffersEveryEntryPointAnswersNoBuffer) {
  openWithCard();
  CloseRemoteAPI_X();
  PTP_Terminate();  // as after a failed start-up
  size_t before = camera().transactions().size();
  const PTPEntryPoints& link = PTPEntries();
  UInt8 block[16];
  SInt32 size = sizeof block, total = 0, offset = 0;
  char path[] = "A:\\DCIM\\IMG_0001.JPG";
  UInt32 word = 0;
  QLTimeInfo time{};
  EXPECT_EQ(link.PTP_WakeUp(), -3);
  EXPECT_EQ(link.PTP_GetFile(path, block, &size, &total, &offset, 0), -3);
  EXPECT_EQ(link.PTP_PutFile(path, block, 1, 0, &size, 16), -3);
  EXPECT_EQ(link.PTP_GetFileSize(path, &total), -3);
  EXPECT_EQ(link.PTP_DeleteFile(path), -3);
  EXPECT_EQ(link.PTP_GetBuzzerSetting(&word), -3);
  EXPECT_EQ(link.PTP_GetCameraTime(&time), -3);
  EXPECT_EQ(link.PTP_GetCustomizeData(2, &word, &word, block, &word), -3);
  EXPECT_EQ(camera().transactions().size(), before);
}

}  // namespace
}  // namespace camlink::test
