// The dispatch table of the remote-API layer, one row per operation: without
// a session, with the emulated compact camera end to end (the status the host
// sees after the library's conversion), and the protocol each camera type
// reaches (recorded commands, a recording PTP link).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RemoteAPIFixture.h"
#include "lib/ErrorConversion.h"
#include "remote/CameraInfo.h"
#include "sim/compact/MemoryCard.h"

namespace camlink::test {
namespace {

// Everything the operations read and write.
struct Args {
  UInt8 query[kQLQueryInfoBufferBytes] = {};
  QLTimeInfo time{1700000000, 0, 0};
  UInt8 prefix[kFileNamePrefixBytes] = {'A', 'B', 'C', '_', 'D', 'E', 'F', '_', 'G', 'H', 'I', '_'};
  UInt32 word = 0;
  UInt32 avail[4] = {};
  SInt32 develop[4] = {};
  FUNCTION_INFO functionInfo{};
  qlCustomizeSpec spec{};
  qlCustomItemSpec item{};
  UInt8 data[512] = {};
  SInt32 size = sizeof data;
  SInt32 total = 0;
  SInt32 offset = 0;
  UInt32 length = sizeof data;
  UInt32 allLength = 0;
  UInt32 at = 0;
  UInt32 handle = 0;
  UInt32 ttl = 0;
  UInt32 free = 0;
  char drives[128] = {};
  UInt8 last = 0;
  UInt8 released[48] = {};
};

// What a row's operation reaches for a PTP camera.
const char* const kCompactOnlyRow = nullptr;
const char* const kNoTypeTest = "";

// hostStatus and sent: what the host sees with the emulated camera, and
// whether a command frame reached it. The emulated camera does not offer
// availability, environment refresh and the customize records: it refuses
// them with "not supported" and no results, which the handlers of commands
// with results take for a short reply.
struct Row {
  const char* name;
  std::function<SInt32(Args&)> call;
  MyCommandType command;
  const char* ptp;
  qlError hostStatus;
  bool sent;
};

const Row kRows[] = {
    {"Query", [](Args& a) { return APIQuery(reinterpret_cast<QLQueryInfo*>(a.query), sizeof a.query); }, kCmdQuery,
     "PTP_Query", 0, true},
    {"KeepDeviceOn", [](Args&) { return APIKeepDeviceOn(); }, kCmdKeepDeviceOn, "PTP_USBNotificationCk", 0, true},
    {"GetCameraTime", [](Args& a) { return APIGetCameraTime(&a.time); }, kCmdGetCameraTime, "PTP_GetCameraTime", 0,
     true},
    {"SetCameraTime", [](Args& a) { return APISetCameraTime(&a.time); }, kCmdSetCameraTime, "PTP_SetCameraTime", 0,
     true},
    {"SetOwnerName", [](Args&) { return APISetOwnerName("Ann"); }, kCmdSetOwnerName, "PTP_SetOwnerName", 0, true},
    {"GetFileNamePrefix", [](Args& a) { return APIGetFileNamePrefix(a.prefix); }, kCmdGetFileNamePrefix,
     "PTP_GetFileNamePrefix", 0, true},
    {"SetFileNamePrefix", [](Args& a) { return APISetFileNamePrefix(a.prefix); }, kCmdSetFileNamePrefix,
     "PTP_SetFileNamePrefix", 0, true},
    {"GetBuzzerSetting", [](Args& a) { return APIGetBuzzerSetting(&a.word); }, kCmdGetBuzzerSetting,
     "PTP_GetBuzzerSetting", 0, true},
    {"SetBuzzerSetting", [](Args&) { return APISetBuzzerSetting(0); }, kCmdSetBuzzerSetting, "PTP_SetBuzzerSetting", 0,
     true},
    {"GetCurrentBatteryStatus", [](Args& a) { return APIGetCurrentBatteryStatus(&a.word); },
     kCmdGetCurrentBatteryStatus, "PTP_GetCurrentBatteryStatus", 0, true},
    {"GetCurrentAvail", [](Args& a) { return APIGetCurrentAvail(a.avail); }, kCmdGetCurrentAvail, kCompactOnlyRow,
     kQLNoConnection, true},
    {"RefreshSystemEnviron", [](Args&) { return APIRefreshSystemEnviron(); }, kCmdRefreshSystemEnviron, kCompactOnlyRow,
     kQLNotSupported, true},
    {"GetCameraBodyID", [](Args& a) { return APIGetCameraBodyID(&a.word); }, kCmdGetCameraBodyID, kCompactOnlyRow, 0,
     true},
    {"SetUILock", [](Args&) { return APISetUILock(1); }, kCmdSetUILock, kCompactOnlyRow, 0, true},
    {"ResetUILock", [](Args&) { return APIResetUILock(); }, kCmdResetUILock, kCompactOnlyRow, 0, true},
    {"SetDevelopParamSetting", [](Args&) { return APISetDevelopParamSetting(1, 1, 1, 2, 3, 4); },
     kCmdSetDevelopParamSetting, kCompactOnlyRow, 0, true},
    {"GetDevelopParamSetting",
     [](Args& a) {
       return APIGetDevelopParamSetting(1, &a.word, &a.develop[0], &a.develop[1], &a.develop[2], &a.develop[3]);
     },
     kCmdGetDevelopParamSetting, kCompactOnlyRow, 0, true},
    {"EraseAll", [](Args&) { return APIEraseAll(nullptr, 0, "A:\\"); }, kCmdEraseAll, kCompactOnlyRow, kQLNotSupported,
     false},
    {"FormatDisk", [](Args&) { return APIFormatDisk("CARD", "A:\\", nullptr, 0); }, kCmdFormatDisk, "PTP_FormatDisk", 0,
     true},
    {"GetCameraFunctionInfo", [](Args& a) { return APIGetCameraFunctionInfo(&a.functionInfo); },
     kCmdGetCameraFunctionInfo, "PTP_GetCameraFunctionInfo", 0, true},
    {"ExitPlayBackMode", [](Args&) { return APIExitPlayBackMode(); }, kCmdExitPlayBackMode, "PTP_ExitPlayBackMode", 0,
     true},
    {"GetCustomizeSpec", [](Args& a) { return APIGetCustomizeSpec(&a.spec); }, kCmdGetCustomizeSpec,
     "PTP_GetCustomizeSpec", kQLNoConnection, true},
    {"GetCustomizeItemInfo", [](Args& a) { return APIGetCustomizeItemInfo(&a.item); }, kCmdGetCustomizeItemInfo,
     "PTP_GetCustomizeItemInfo", kQLNoConnection, true},
    {"GetCustomizeData", [](Args& a) { return APIGetCustomizeData(1, &a.length, &a.allLength, a.data, &a.at); },
     kCmdGetCustomizeData, "PTP_GetCustomizeData", kQLNotSupported, false},
    {"SetCustomizeData", [](Args& a) { return APISetCustomizeData(1, sizeof a.data, &a.at, &a.length, a.data); },
     kCmdSetCustomizeData, "PTP_SetCustomizeData", kQLNotSupported, false},
    {"ReleaseControlol", [](Args& a) { return APIReleaseControlol(10, nullptr, 0, a.released, sizeof a.released); },
     kCmdReleaseControl, "PTP_ReleaseControlol", kQLNotSupported, false},
    {"TransferViewFinderData", [](Args& a) { return APITransferViewFinderData(a.data, &a.size, &a.total, &a.offset); },
     kCmdTransferViewFinderData, "PTP_TransferViewFinderData", kQLNotSupported, false},
    {"TransferReleasedData",
     [](Args& a) { return APITransferReleasedData(1, 1, a.data, &a.size, &a.total, &a.offset); },
     kCmdTransferReleasedData, "PTP_TransferReleasedData", kQLNotSupported, false},
    {"GetFile", [](Args& a) { return APIGetFile("A:\\IMG_0001.JPG", a.data, &a.size, &a.total, &a.offset); },
     kCmdGetFile, "PTP_GetFile", kQLNotSupported, false},
    {"GetFileHeader",
     [](Args& a) { return APIGetFileHeader("A:\\IMG_0001.JPG", a.data, &a.size, &a.total, &a.offset); }, kCmdGetFile,
     "PTP_GetFile", kQLNotSupported, false},
    {"PutFile", [](Args& a) { return APIPutFile("A:\\NEW.JPG", a.data, 0, 0, &a.size, a.size); }, kCmdPutFile,
     "PTP_PutFile", kQLNotSupported, false},
    {"GetFileSize", [](Args& a) { return APIGetFileSize("A:\\IMG_0001.JPG", &a.total); }, kCmdGetFileSize,
     "PTP_GetFileSize", kQLNotSupported, false},
    {"SetFileAttributes", [](Args&) { return APISetFileAttributes("A:\\IMG_0001.JPG", 1); }, kCmdSetFileAttributes,
     "PTP_SetFileAttributes", kQLNotSupported, false},
    {"SetFileTimes", [](Args&) { return APISetFileTimes("A:\\IMG_0001.JPG", 1700000000); }, kCmdSetFileTimes,
     "PTP_SetFileTime", kQLNotSupported, false},
    {"CreateDirectory", [](Args&) { return APICreateDirectory("A:\\DCIM\\101QUILL"); }, kCmdCreateDirectory,
     kCompactOnlyRow, kQLNotSupported, false},
    {"RemoveDirectory", [](Args&) { return APIRemoveDirectory("A:\\DCIM\\101QUILL"); }, kCmdRemoveDirectory,
     "PTP_RemoveDirectory", kQLNotSupported, false},
    {"DeleteFiles", [](Args&) { return APIDeleteFiles("A:\\IMG_0001.JPG\0"); }, kCmdDeleteFiles, "PTP_DeleteFile",
     kQLNotSupported, false},
    {"CollectDirEntries", [](Args& a) { return APICollectDirEntries("A:\\DCIM\\", 1, a.data, &a.size, &a.last); },
     kCmdCollectDirEntries, "PTP_CollectDirEntries", kQLNotSupported, false},
    {"GetDriveFreeSpace", [](Args& a) { return APIGetDriveFreeSpace("A:\\", &a.ttl, &a.free); }, kCmdGetDriveFreeSpace,
     "PTP_GetDriveFreeSpace", kQLNotSupported, false},
    {"GetLogicalDriveString", [](Args& a) { return APIGetLogicalDriveString(a.drives, sizeof a.drives); },
     kCmdGetLogicalDriveString, "PTP_GetLogicalDriveString", kQLNotSupported, false},
    {"OpenFile", [](Args& a) { return APIOpenFile("A:\\IMG_0001.JPG", &a.handle); }, kCmdOpenFile, kNoTypeTest,
     kQLNotSupported, false},
    {"CloseFile", [](Args& a) { return APICloseFile(a.handle); }, kCmdCloseFile, kNoTypeTest, kQLNotSupported, false},
    {"SeekFile", [](Args& a) { return APISeekFile(a.handle, 0, 0); }, kCmdSeekFile, kNoTypeTest, kQLNotSupported,
     false},
    {"ReadFile", [](Args& a) { return APIReadFile(a.handle, a.data, &a.length, &a.allLength, &a.at); }, kCmdReadFile,
     kNoTypeTest, kQLNotSupported, false},
    {"GetFileStop",
     [](Args&) {
       SetSuportCancel(1);
       return APIGetFileStop();
     },
     kCmdGetFileStop, kNoTypeTest, kQLNotSupported, false},
};

class DispatchTest : public EmulatedCameraAPITest, public ::testing::WithParamInterface<Row> {
 protected:
  size_t framesReceived() { return receivedRequests(device->camera(), kCommandFrameValue).size(); }
  Args args;
};

TEST_P(DispatchTest, WithoutASessionAnswersNoConnectionAndSendsNothing) {
  EXPECT_EQ(GetParam().call(args), SInt32(kQLNoConnection));
  open();
  CloseRemoteAPI_X();
  device->camera().clearReceived();
  EXPECT_EQ(GetParam().call(args), SInt32(kQLNoConnection));
  EXPECT_TRUE(device->camera().received().empty());
}

TEST_P(DispatchTest, CompactCameraAnswersEndToEnd) {
  sim::compact::MemoryCard card("A:\\", 64 * 1024 * 1024);
  device->camera().insertCard(card);
  open();
  device->camera().clearReceived();
  EXPECT_EQ(ConvertAPIError(GetParam().call(args)), GetParam().hostStatus);
  EXPECT_EQ(framesReceived() != 0, GetParam().sent);
}

TEST_P(DispatchTest, CompactCameraPostsTheOperationsCommand) {
  open();
  RecordedCommands commands;
  EXPECT_EQ(GetParam().call(args), 0);
  EXPECT_EQ(commands.types(), std::vector<MyCommandType>{GetParam().command});
}

TEST_P(DispatchTest, PTPCameraReachesTheTwinOrIsRefused) {
  open();
  RecordedCommands commands;
  FakePTPLink ptp;
  ptp.status = 0x02000019;
  gCameraType = kCameraTypePTP;
  SInt32 status = GetParam().call(args);
  const char* twin = GetParam().ptp;
  if (twin == kCompactOnlyRow) {
    EXPECT_EQ(status, SInt32(kQLNotSupported));
    EXPECT_TRUE(ptp.calls.empty());
    EXPECT_TRUE(commands.types().empty());
  } else if (std::string(twin).empty()) {
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(ptp.calls.empty());
    EXPECT_EQ(commands.types(), std::vector<MyCommandType>{GetParam().command});
  } else {
    EXPECT_EQ(status, 0x02000019);
    EXPECT_EQ(ptp.calls, std::vector<std::string>{twin});
    EXPECT_TRUE(commands.types().empty());
  }
}

// The operations without a type test still reach the compact camera.
TEST_P(DispatchTest, PTPCameraWithoutItsLinkIsNotSupported) {
  open();
  gCameraType = kCameraTypePTP;
  device->camera().clearReceived();
  const char* twin = GetParam().ptp;
  bool compactForBoth = twin && std::string(twin).empty();
  EXPECT_EQ(ConvertAPIError(GetParam().call(args)), compactForBoth ? GetParam().hostStatus : kQLNotSupported);
  EXPECT_EQ(framesReceived() != 0, compactForBoth && GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Operations, DispatchTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace camlink::test
