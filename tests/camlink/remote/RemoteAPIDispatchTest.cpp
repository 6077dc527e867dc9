// The dispatch table of the remote-API layer, one row per operation: without
// a session, with the emulated compact camera end to end (the status the host
// sees after the library's conversion), and the protocol each camera type
// reaches (recorded commands, a recording PTP link).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FileCommandsFixture.h"
#include "RemoteAPIFixture.h"
#include "lib/ErrorConversion.h"
#include "remote/CameraInfo.h"
#include "sim/compact/MemoryCard.h"
#include "sim/compact/ReleaseProtocol.h"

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
};

// A path list of the picture (the list's final empty string included).
const char kPictureList[] = "A:\\DCIM\\100QUILL\\IMG_0001.JPG\0";
// A folder of the card with nothing in it.
constexpr const char* kEmptyFolder = "A:\\DCIM\\101QUILL";

// What a row's operation reaches for a PTP camera.
const char* const kCompactOnlyRow = nullptr;
const char* const kNoTypeTest = "";

// hostStatus and sent: what the host sees with the emulated camera and its
// card, and whether a command frame reached it. The emulated camera does not
// offer availability, environment refresh and the customize records: it
// refuses them with "not supported" and no results, which the handlers of
// commands with results take for a short reply; without the customize
// entries in its function map the customize data is refused before anything
// is sent. The keep-alive sends nothing while no interrupt record asks for
// it, and stopping a file read resets the bulk-in pipe without a frame.
struct Row {
  const char* name;
  std::function<SInt32(Args&)> call;
  MyCommandType command;
  const char* ptp;
  qlError hostStatus;
  bool sent;
  // The operation works on a handle of the picture, opened beforehand.
  bool onHandle = false;
};

// Failure messages name the row instead of dumping its bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"Query", [](Args& a) { return APIQuery(reinterpret_cast<QLQueryInfo*>(a.query), sizeof a.query); }, kCmdQuery,
     "PTP_Query", 0, true},
    {"KeepDeviceOn", [](Args&) { return APIKeepDeviceOn(); }, kCmdKeepDeviceOn, "PTP_USBNotificationCk", 0, false},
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
     "PTP_GetCustomizeSpec", kQLNotSupported, true},
    {"GetCustomizeItemInfo", [](Args& a) { return APIGetCustomizeItemInfo(&a.item); }, kCmdGetCustomizeItemInfo,
     "PTP_GetCustomizeItemInfo", kQLNotSupported, true},
    {"GetCustomizeData", [](Args& a) { return APIGetCustomizeData(1, &a.length, &a.allLength, a.data, &a.at); },
     kCmdGetCustomizeData, "PTP_GetCustomizeData", kQLNotSupported, false},
    {"SetCustomizeData", [](Args& a) { return APISetCustomizeData(1, sizeof a.data, &a.at, &a.length, a.data); },
     kCmdSetCustomizeData, "PTP_SetCustomizeData", kQLNotSupported, false},
    {"ReleaseControlol", [](Args&) { return APIReleaseControlol(sim::compact::kReleaseStart, nullptr, 0, nullptr, 0); },
     kCmdReleaseControl, "PTP_ReleaseControlol", 0, true},
    {"TransferViewFinderData", [](Args& a) { return APITransferViewFinderData(a.data, &a.size, &a.total, &a.offset); },
     kCmdTransferViewFinderData, "PTP_TransferViewFinderData", 0, true},
    {"TransferReleasedData",
     [](Args& a) { return APITransferReleasedData(1, 1, a.data, &a.size, &a.total, &a.offset); },
     kCmdTransferReleasedData, "PTP_TransferReleasedData", 0, true},
    {"GetFile", [](Args& a) { return APIGetFile(kPicture, a.data, &a.size, &a.total, &a.offset); }, kCmdGetFile,
     "PTP_GetFile", 0, true},
    {"GetFileHeader", [](Args& a) { return APIGetFileHeader(kPicture, a.data, &a.size, &a.total, &a.offset); },
     kCmdGetFile, "PTP_GetFile", 0, true},
    {"PutFile",
     [](Args& a) {
       char path[] = "A:\\DCIM\\100QUILL\\IMG_0002.JPG";
       return APIPutFile(path, a.data, 0, 0, &a.size, a.size);
     },
     kCmdPutFile, "PTP_PutFile", 0, true},
    {"GetFileSize", [](Args& a) { return APIGetFileSize(kPicture, &a.total); }, kCmdGetFileSize, "PTP_GetFileSize", 0,
     true},
    {"SetFileAttributes", [](Args&) { return APISetFileAttributes(kPictureList, 1); }, kCmdSetFileAttributes,
     "PTP_SetFileAttributes", 0, true},
    {"SetFileTimes", [](Args&) { return APISetFileTimes(kPictureList, 1700000000); }, kCmdSetFileTimes,
     "PTP_SetFileTime", 0, true},
    {"CreateDirectory", [](Args&) { return APICreateDirectory("A:\\DCIM\\102QUILL"); }, kCmdCreateDirectory,
     kCompactOnlyRow, 0, true},
    {"RemoveDirectory", [](Args&) { return APIRemoveDirectory(kEmptyFolder); }, kCmdRemoveDirectory,
     "PTP_RemoveDirectory", 0, true},
    {"DeleteFiles", [](Args&) { return APIDeleteFiles(kPictureList); }, kCmdDeleteFiles, "PTP_DeleteFile", 0, true},
    {"CollectDirEntries", [](Args& a) { return APICollectDirEntries(kFolder, 1, a.data, &a.size, &a.last); },
     kCmdCollectDirEntries, "PTP_CollectDirEntries", 0, true},
    {"GetDriveFreeSpace", [](Args& a) { return APIGetDriveFreeSpace("A:\\", &a.ttl, &a.free); }, kCmdGetDriveFreeSpace,
     "PTP_GetDriveFreeSpace", 0, true},
    {"GetLogicalDriveString", [](Args& a) { return APIGetLogicalDriveString(a.drives, sizeof a.drives); },
     kCmdGetLogicalDriveString, "PTP_GetLogicalDriveString", 0, true},
    {"OpenFile", [](Args& a) { return APIOpenFile(kPicture, &a.handle); }, kCmdOpenFile, kNoTypeTest, 0, true},
    {"CloseFile", [](Args& a) { return APICloseFile(a.handle); }, kCmdCloseFile, kNoTypeTest, 0, true, true},
    {"SeekFile", [](Args& a) { return APISeekFile(a.handle, 0, 0); }, kCmdSeekFile, kNoTypeTest, 0, true, true},
    {"ReadFile", [](Args& a) { return APIReadFile(a.handle, a.data, &a.length, &a.allLength, &a.at); }, kCmdReadFile,
     kNoTypeTest, 0, true, true},
    {"GetFileStop",
     [](Args&) {
       SetSuportCancel(1);
       return APIGetFileStop();
     },
     kCmdGetFileStop, kNoTypeTest, 0, false},
};

class DispatchTest : public EmulatedCameraAPITest, public ::testing::WithParamInterface<Row> {
 protected:
  size_t framesReceived() { return receivedRequests(device->camera(), kCommandFrameValue).size(); }

  // The session open on the camera with its card, the row's handle opened,
  // and what the camera received so far forgotten.
  void openWithCard() {
    sim::compact::MemoryCard card = dcfCard(pattern(kPictureBytes));
    ASSERT_TRUE(card.addFolder("DCIM\\101QUILL"));
    device->camera().insertCard(card);
    open();
    if (GetParam().onHandle) {
      ASSERT_EQ(APIOpenFile(kPicture, &args.handle), 0);
    }
    device->camera().clearReceived();
  }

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
  openWithCard();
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
  openWithCard();
  gCameraType = kCameraTypePTP;
  const char* twin = GetParam().ptp;
  bool compactForBoth = twin && std::string(twin).empty();
  EXPECT_EQ(ConvertAPIError(GetParam().call(args)), compactForBoth ? GetParam().hostStatus : kQLNotSupported);
  EXPECT_EQ(framesReceived() != 0, compactForBoth && GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Operations, DispatchTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace camlink::test
