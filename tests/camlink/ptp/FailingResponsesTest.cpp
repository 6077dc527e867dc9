// A camera's failing response never reads as success: every operation that
// hands a response on, answered with codes that are not OK (0x0000 among
// them, which equals the exchange's OK), with and without a data phase.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "PTPEngineFixture.h"
#include "ptp/PTPMappedStatus.h"

namespace camlink::ptptest {
namespace {

// How an operation's data phase runs: none, camera to host (in), or host to camera (out). Only in
// operations are also tried with a data phase sent before the failing response.
enum class Phase { none, in, out };

struct OperationRow {
  const char* name;
  UInt16 code;
  Phase phase;
  // Runs the operation against the engine's context and returns its raw result for MappedStatus.
  std::function<SInt16(PTPDataBlock*)> run;
};

// What each operation works on; every buffer has room for the small data
// phase the camera sends before its response.
struct Blocks {
  // Shared by the reads and writes that need a byte buffer. Rows use at most 64 bytes of it, and
  // the scripted data phase is 4 bytes.
  UInt8 buffer[256] = {};
  UInt32 actual = 0;
  UInt32 handle = 0;
  UInt32 outFile = 0;
  SInt32 offset = 0;
  // Passed by pointer to RC_GetViewFinderData as the room available in the buffer, matching the 64
  // bytes the other reads ask for.
  UInt32 size = 64;
  DeviceInfoDataSet devInfo{};
  PTPStorageBlock storages{};
  StorageInfoDataSet storageInfo{};
  // The storage-and-folder selector used by GetNumObjects, GetObjectHandles and GetObjectInfoEx
  // alike.
  PTPStorageFormatHandleBlock folder{0x00010001, 0, 5};
  PTPStorageIDHandleListBlock handles{};
  // Handle 7, the same object handle the other rows name directly.
  ImageObjectRecord image{7, 0, 0, 0, 0, 0, {}, {}};
  ObjectInfoDataSet info{};
  PTPDevicePropDescBlock desc{};
  PTPEventInterruptDataBlock event{};
  PTPEventBufBlock eventBuf{};
  PTPChangedReleasePramsListBlock changed{};
  // Two entries, matching the count of 2 given to GetObjectInfoEx.
  ObjectInfoExDataSet entries[2] = {};
  PTPCustomizeSpecBlock spec{};
  PTPCustomizeItemInfoBlock item{};
};

// The lambdas capture `k` by reference, so the Blocks passed in must outlive every call to the
// rows' run functions. The test builds both in the same loop pass.
std::vector<OperationRow> operationRows(Blocks& k) {
  return {
      {"GetDeviceInfo", 0x1001, Phase::in, [&](PTPDataBlock* p) { return GetDeviceInfo(p, &k.devInfo, false); }},
      {"CloseSession", 0x1003, Phase::none, [](PTPDataBlock* p) { return CloseSession(p); }},
      {"GetStorageIDs", 0x1004, Phase::in, [&](PTPDataBlock* p) { return GetStorageIDs(p, &k.storages); }},
      {"GetStorageInfo", 0x1005, Phase::in,
       [&](PTPDataBlock* p) {
         PTPStorageInfoBlock b{0x00010001, &k.storageInfo};
         return GetStorageInfo(p, &b);
       }},
      {"GetNumObjects", 0x1006, Phase::none,
       [&](PTPDataBlock* p) {
         PTPNumObjectBlock b{&k.folder, 0};
         return GetNumObjects(p, &b);
       }},
      {"GetObjectHandles", 0x1007, Phase::in,
       [&](PTPDataBlock* p) { return GetObjectHandles(p, &k.folder, &k.handles); }},
      {"GetObjectInfo", 0x1008, Phase::in,
       [&](PTPDataBlock* p) {
         PTPObjectInfoBlock b{&k.image, 0};
         return GetObjectInfo(p, &b);
       }},
      {"GetObject", 0x1009, Phase::in,
       [&](PTPDataBlock* p) {
         // Asks for 64 bytes of object 7 from offset 0 into the shared buffer, with the count
         // received written to `actual`. GetPartialObject uses the same layout.
         PTPObjectBlock b{7, 64, k.buffer, 0, 64, &k.actual};
         return GetObject(p, &b);
       }},
      {"GetThumb", 0x100A, Phase::in,
       [&](PTPDataBlock* p) {
         PTPThumbBlock b{7, k.buffer, 64};
         return GetThumb(p, &b);
       }},
      {"DeleteObject", 0x100B, Phase::none,
       [](PTPDataBlock* p) {
         PTPDeleteObjectBlock b{7};
         return DeleteObject(p, &b);
       }},
      {"SendObjectInfo", 0x100C, Phase::out,
       [&](PTPDataBlock* p) {
         // The object info is given a format before it is sent, so the operation has a defined
         // record to put in its data phase.
         k.info.objFmtCode = kPTPFormatUndefined;
         PTPSendObjectInfoBlock b{nullptr, nullptr, 0, &k.info};
         return SendObjectInfo(p, &b);
       }},
      {"SendObject", 0x100D, Phase::out,
       [&](PTPDataBlock* p) {
         // Sends 16 bytes of the shared buffer as the object's data, with the count sent written
         // to `actual`.
         PTPSendObjectBlock b{16, k.buffer, 0, 16, &k.actual, 0};
         return SendObject(p, &b);
       }},
      {"InitiateCapture", 0x100E, Phase::none, [](PTPDataBlock* p) { return InitiateCapture(p, nullptr); }},
      {"FormatStore", 0x100F, Phase::none,
       [](PTPDataBlock* p) {
         PTPFilesystemFormatBlock b{0x00010001, 0};
         return FormatStore(p, &b);
       }},
      {"SetObjectProtection", 0x1012, Phase::none,
       [](PTPDataBlock* p) {
         PTPProtectionStatusBlock b{7, 1};
         return SetObjectProtection(p, &b);
       }},
      {"GetDevicePropDesc", 0x1014, Phase::in,
       [&](PTPDataBlock* p) {
         PTPDevicePropCodeBlock b{0x5008, 0, 0, 0, 0};
         return GetDevicePropDesc(p, &b, &k.desc, 0);
       }},
      {"GetDevicePropValue", 0x1015, Phase::in,
       [](PTPDataBlock* p) {
         PTPDevicePropValueBlock b{};
         b.DevicePropCode = 0x5008;
         return GetDevicePropValue(p, &b);
       }},
      {"SetDevicePropValue", 0x1016, Phase::out,
       [](PTPDataBlock* p) {
         PTPDevicePropValueBlock b{};
         b.DevicePropCode = 0x5008;
         b.DataType = kPTPTypeUINT32;
         b.Value.DevicePropertyValue_UInt32 = 5;
         return SetDevicePropValue(p, &b);
       }},
      {"ResetDeviceProp", 0x1017, Phase::none, [](PTPDataBlock* p) { return ResetDeviceProp(p, 0x5008); }},
      {"GetPartialObject", 0x101B, Phase::in,
       [&](PTPDataBlock* p) {
         PTPObjectBlock b{7, 64, k.buffer, 0, 64, &k.actual};
         return GetPartialObject(p, &b);
       }},
      {"GetPartialObjectInfo", 0x9001, Phase::none,
       [](PTPDataBlock* p) {
         PTPPartialObjectSizeBlock b{7, 0, 0, 0};
         return GetPartialObjectInfo(p, &b);
       }},
      {"SetObjectArchive", 0x9002, Phase::none,
       [](PTPDataBlock* p) {
         PTPObjectArchiveBlock b{7, 1};
         return SetObjectArchive(p, &b);
       }},
      {"KeepDeviceOn", 0x9003, Phase::none, [](PTPDataBlock* p) { return KeepDeviceOn(p); }},
      {"GetObjectHandleByName", 0x9006, Phase::out,
       [&](PTPDataBlock* p) {
         // A path name whose handle is written to `handle`. The name goes out as the operation's
         // data phase, so the row is marked out.
         PTPObjectHandleByNameBlock b{"A:\\DCIM", &k.handle};
         return GetObjectHandleByName(p, &b);
       }},
      {"InitiateReleaseControl", 0x9008, Phase::none, [](PTPDataBlock* p) { return InitiateReleaseControl(p); }},
      {"TerminateReleaseControl", 0x9009, Phase::none, [](PTPDataBlock* p) { return TerminateReleaseControl(p); }},
      {"TerminatePlayBackMode", 0x900A, Phase::none, [](PTPDataBlock* p) { return TerminatePlayBackMode(p); }},
      {"RC_InitiateViewFinder", 0x900B, Phase::none, [](PTPDataBlock* p) { return RC_InitiateViewFinder(p); }},
      {"RC_TerminateViewFinder", 0x900C, Phase::none, [](PTPDataBlock* p) { return RC_TerminateViewFinder(p); }},
      {"RC_DoAeAfAwb", 0x900D, Phase::none,
       [](PTPDataBlock* p) {
         PTPDoAeAfAwbBlock b{0};
         return RC_DoAeAfAwb(p, &b);
       }},
      {"GetCustomizeSpec", 0x900E, Phase::in, [&](PTPDataBlock* p) { return GetCustomizeSpec(p, &k.spec); }},
      {"GetCustomizeItemInfo", 0x900F, Phase::in, [&](PTPDataBlock* p) { return GetCustomizeItemInfo(p, &k.item); }},
      {"GetCustomizeData", 0x9010, Phase::in,
       [&](PTPDataBlock* p) {
         PTPCustomizeDataBlock b{1, 0, 0, k.buffer, 64};
         return GetCustomizeData(p, &b);
       }},
      {"SetCustomizeData", 0x9011, Phase::out,
       [&](PTPDataBlock* p) {
         PTPCustomizeDataBlock b{1, 0, 16, k.buffer, 16};
         return SetCustomizeData(p, &b);
       }},
      {"RC_GetCaptureStatus", 0x9012, Phase::none,
       [](PTPDataBlock* p) {
         PTPCaptureStatusBlock b{};
         return RC_GetCaptureStatus(p, &b);
       }},
      {"GetEvent", 0x9013, Phase::in, [&](PTPDataBlock* p) { return GetEvent(p, &k.event, &k.eventBuf); }},
      {"RC_FocusLock", 0x9014, Phase::none, [](PTPDataBlock* p) { return RC_FocusLock(p); }},
      {"RC_FocusUnlock", 0x9015, Phase::none, [](PTPDataBlock* p) { return RC_FocusUnlock(p); }},
      {"RC_AskAboutPcEvf", 0x9018, Phase::none, [](PTPDataBlock* p) { return RC_AskAboutPcEvf(p); }},
      {"SendPartialObject", 0x9019, Phase::out,
       [&](PTPDataBlock* p) {
         // Sends 16 bytes as the whole object in one part.
         PTPSendPartialObjectBlock b{0, 16, kPTPPartWhole, k.buffer, 0};
         return SendPartialObject(p, &b);
       }},
      {"RC_Capture", 0x901A, Phase::none, [](PTPDataBlock* p) { return RC_Capture(p); }},
      {"GetPartialObjectEx", 0x901B, Phase::in,
       [&](PTPDataBlock* p) {
         PTPGetPartialObjectExBlock b{7, 0, 64, 0, k.buffer};
         return GetPartialObjectEx(p, &b);
       }},
      {"SetObjectTime", 0x901C, Phase::none,
       [](PTPDataBlock* p) {
         PTPObjectTimeBlock b{7, 1000000, 0};
         return SetObjectTime(p, &b);
       }},
      {"RC_GetViewFinderData", 0x901D, Phase::in,
       [&](PTPDataBlock* p) {
         PTPRC_GetViewFinderDataBlock b{k.buffer, &k.size, &k.outFile, &k.offset};
         return RC_GetViewFinderData(p, &b);
       }},
      {"GetObjectAttributes", 0x901E, Phase::none,
       [](PTPDataBlock* p) {
         PTPObjectAttributesBlock b{7, 0};
         return GetObjectAttributes(p, &b);
       }},
      {"ChangeUSBProtocol", 0x901F, Phase::none,
       [](PTPDataBlock* p) {
         PTPChangeUSBProtocolBlock b{1};
         return ChangeUSBProtocol(p, &b);
       }},
      {"GetChangedReleasePramsList", 0x9020, Phase::in,
       [&](PTPDataBlock* p) { return GetChangedReleasePramsList(p, &k.changed); }},
      {"GetObjectInfoEx", 0x9021, Phase::in,
       [&](PTPDataBlock* p) {
         // Asks for up to the two entries `entries` has room for.
         PTPGetObjectInfoExBlock b{2, k.entries};
         return GetObjectInfoEx(p, &k.folder, 0, &b);
       }},
      {"InitiateDirectTransfer", 0x9022, Phase::none, [](PTPDataBlock* p) { return InitiateDirectTransfer(p); }},
      {"TerminateDirectTransfer", 0x9023, Phase::none, [](PTPDataBlock* p) { return TerminateDirectTransfer(p); }},
  };
}

struct FailingCode {
  UInt16 code;
  UInt32 status;  // the library status the operation's result must map to
};

// 0x0000 and 0x201E (session already open, success for OpenSession alone)
// become the general error; the others keep their own meaning.
constexpr FailingCode kFailingCodes[] = {
    {0x0000, 0x02000085},  // no response code at all
    {0x2002, 0x02000085},  // general error
    {0x201E, 0x02000085},  // session already open, to anything but OpenSession
    {0xA008, 0x02000083},  // a vendor code: the device is hot
};

// Answers every command with `code`, after `data` when it is not empty.
ScriptedPTPDevice::Responder answerCode(UInt16 code, Bytes data) {
  // Code and data are captured by copy, so the responder keeps working after the arguments are
  // gone. It ignores any data the host sent.
  return [code, data](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
    // The data phase, when there is one, must go out before the response, as it would from a
    // camera that sent data and then failed.
    if (!data.empty()) d.sendData(c, data);
    d.sendResponse(c.transactionID, code);
  };
}

// Every failing code is tried against every row. It is tried once with no data and once, for in
// rows only, after a 4-byte data phase. Each operation's mapped result must equal that code's
// status, not success.
TEST_F(PTPEngineTest, NoOperationTakesAFailingResponseForSuccess) {
  open();
  const Bytes smallData = pattern(4);
  for (const FailingCode& failing : kFailingCodes) {
    for (bool withData : {false, true}) {
      Blocks blocks;
      for (const OperationRow& row : operationRows(blocks)) {
        // Only operations that read from the camera are given a data phase. For an out operation,
        // the host is the one that sends data.
        if (withData && row.phase != Phase::in) continue;
        char trace[80];
        std::snprintf(trace, sizeof trace, "%s answered 0x%04X%s", row.name, unsigned(failing.code),
                      withData ? " after data" : "");
        SCOPED_TRACE(trace);
        // The second list holds exactly the command codes of the rows marked Phase::out.
        device().setResponder(answerCode(failing.code, withData ? smallData : Bytes{}),
                              {0x100C, 0x100D, 0x1016, 0x9006, 0x9011, 0x9019});
        // The command count before the call, so the check below looks at the first command this
        // operation sent, not at an earlier one.
        const size_t before = device().commands().size();
        const SInt16 result = row.run(ctx());
        // Without a command, the mapped result would say nothing about how the operation treats
        // the camera's response.
        ASSERT_GT(device().commands().size(), before) << "the operation sent nothing";
        EXPECT_EQ(device().commands()[before].code, row.code);
        // For example, 0xA008 must map to 0x02000083 and 0x0000 to 0x02000085, the same general
        // error as 0x2002.
        EXPECT_EQ(UInt32(MappedStatus(result)), failing.status) << "result " << result;
      }
      // A fresh Blocks is built for each pass. These calls release what that pass's operations may
      // have stored in it before it goes out of scope.
      DeleteStorageIDs(&blocks.storages);
      DeleteObjectHandles(&blocks.handles);
      DeleteEvent(&blocks.event, &blocks.eventBuf);
      DeleteChangedReleasePramsList(&blocks.changed);
      DeleteDeviceInfo(&blocks.devInfo);
    }
  }
}

// 0x201E maps to success here, unlike for every other operation in the table above, while 0x0000
// and 0x2002 still map to the general error.
TEST_F(PTPEngineTest, OnlyOpenSessionTakesSessionAlreadyOpenForSuccess) {
  open();
  const struct {
    UInt16 code;
    UInt32 status;
  } cases[] = {{0x2001, 0}, {0x201E, 0}, {0x0000, 0x02000085}, {0x2002, 0x02000085}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // No second list is given, unlike the responder above, since OpenSession has no data phase.
    device().setResponder(answerCode(c.code, {}));
    EXPECT_EQ(UInt32(MappedStatus(OpenSession(ctx()))), c.status);
  }
}

}  // namespace
}  // namespace camlink::ptptest
