// The serial link's entries: each sounds five beeps, answers success and
// leaves its outputs as the caller had them; the notification registration
// does nothing at all.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/CoreTesting.h"
#include "tools/SerialLinkStubs.h"

namespace camlink {
namespace {

// Everything a stub could write through, preset to a pattern.
struct Outputs {
  // Slots for the stubs' pointer outputs: QLGetCustomizeData uses the most u32 words (five,
  // indexes 0 to 4), the s32 words take up to four outputs, bytes serves as buffer and opaque
  // record, and text as the C-string argument.
  UInt32 u32[8];
  SInt32 s32[4];
  UInt8 bytes[64];
  char text[32];
};

// Every byte is set to 0xA5, so any write of another value shows in the later memcmp; the members
// add up to 32+16+64+32 = 144 bytes with no padding at 4-byte alignment, so memset and memcmp
// cover only member bytes.
Outputs presetOutputs() {
  Outputs outputs;
  std::memset(&outputs, 0xA5, sizeof(outputs));
  return outputs;
}

// Pairs a stub's name, used in SCOPED_TRACE, with a lambda that calls the stub on one Outputs and
// yields its answer as SInt32, so every entry can go through the same checks.
struct StubCall {
  const char* name;
  std::function<SInt32(Outputs&)> call;
};

// The records the API layer hands over are opaque here: any storage will do.
template <class Record>
Record* record(Outputs& out) {
  // Every record type is laid over the same 64-byte buffer, so a stub that writes into its record
  // changes bytes the comparison sees.
  return reinterpret_cast<Record*>(out.bytes);
}

// Built once on first use as a function-local static; the test walks it in order, with fresh
// Outputs for each entry.
const std::vector<StubCall>& stubCalls() {
  static const std::vector<StubCall> calls = {
      {"PBControlAsync",
       [](Outputs& o) {
         // The results of PBControlAsync, PBKillIOSync and PBStatusAsync are not used; the lambda
         // answers 0, so for these three only the beeps and the untouched outputs are really
         // tested.
         PBControlAsync(o.bytes);
         return SInt32(0);
       }},
      {"PBKillIOSync",
       [](Outputs& o) {
         PBKillIOSync(o.bytes);
         return SInt32(0);
       }},
      {"PBStatusAsync",
       [](Outputs& o) {
         PBStatusAsync(o.bytes);
         return SInt32(0);
       }},
      {"PostHighLevelEvent",
       [](Outputs& o) { return SInt32(PostHighLevelEvent(nullptr, o.bytes, 1, o.text, 4, 0x8000)); }},
      {"IsDriverOpen", [](Outputs& o) { return SInt32(IsDriverOpen(o.bytes)); }},
      {"SerialMain", [](Outputs& o) { return SerialMain(1, o.bytes, o.text); }},
      {"QLQuery", [](Outputs& o) { return QLQuery(record<QLQueryInfo>(o)); }},
      {"QLKeepDeviceOn", [](Outputs&) { return QLKeepDeviceOn(); }},
      {"QLNotificationCk", [](Outputs&) { return QLNotificationCk(); }},
      {"QLGetCameraTime", [](Outputs& o) { return QLGetCameraTime(record<QLTimeInfo>(o)); }},
      {"QLSetCameraTime", [](Outputs& o) { return QLSetCameraTime(record<QLTimeInfo>(o)); }},
      {"QLGetFileNamePrefix", [](Outputs& o) { return QLGetFileNamePrefix(o.bytes); }},
      {"QLSetFileNamePrefix", [](Outputs& o) { return QLSetFileNamePrefix(o.bytes); }},
      {"QLSetOwnerName", [](Outputs& o) { return QLSetOwnerName(o.text); }},
      {"QLGetBuzzerSetting", [](Outputs& o) { return QLGetBuzzerSetting(&o.u32[0]); }},
      {"QLSetBuzzerSetting", [](Outputs&) { return QLSetBuzzerSetting(1); }},
      {"QLGetCurrentBatteryStatus", [](Outputs& o) { return QLGetCurrentBatteryStatus(&o.u32[0]); }},
      {"QLGetCurrentAvail", [](Outputs& o) { return QLGetCurrentAvail(o.bytes); }},
      {"QLGetCFGateStatus", [](Outputs& o) { return QLGetCFGateStatus(&o.u32[0]); }},
      {"QLGetCFInfo", [](Outputs& o) { return QLGetCFInfo(&o.u32[0], &o.u32[1], o.bytes); }},
      {"QLRefreshSystemEnviron", [](Outputs&) { return QLRefreshSystemEnviron(); }},
      {"QLEraseAll", [](Outputs& o) { return QLEraseAll(nullptr, 7, o.text); }},
      {"QLStopEraseAll", [](Outputs&) { return QLStopEraseAll(); }},
      {"QLFormatDisk", [](Outputs& o) { return QLFormatDisk(o.text, o.text, nullptr, 7); }},
      {"QLStopFormatDisk", [](Outputs&) { return QLStopFormatDisk(); }},
      {"QLSetDevelopParamSetting", [](Outputs&) { return QLSetDevelopParamSetting(1, 1, 0, 0, 0, 0); }},
      {"QLGetDevelopParamSetting",
       [](Outputs& o) { return QLGetDevelopParamSetting(1, &o.u32[0], &o.s32[0], &o.s32[1], &o.s32[2], &o.s32[3]); }},
      {"QLSetUILock", [](Outputs&) { return QLSetUILock(1); }},
      {"QLResetUILock", [](Outputs&) { return QLResetUILock(); }},
      {"QLGetCameraBodyID", [](Outputs& o) { return QLGetCameraBodyID(&o.u32[0]); }},
      {"QLReleaseControlol", [](Outputs& o) { return QLReleaseControlol(7, o.bytes, 8, o.bytes + 8, 8); }},
      {"QLTransferViewFinderData",
       [](Outputs& o) { return QLTransferViewFinderData(o.bytes, &o.s32[0], &o.s32[1], &o.s32[2]); }},
      {"QLTransferReleasedData",
       [](Outputs& o) { return QLTransferReleasedData(1, 2, o.bytes, &o.s32[0], &o.s32[1], &o.s32[2]); }},
      {"QLGetCameraFunctionInfo", [](Outputs& o) { return QLGetCameraFunctionInfo(record<FUNCTION_INFO>(o)); }},
      {"QLExitPlayBackMode", [](Outputs&) { return QLExitPlayBackMode(); }},
      {"QLGetCustomizeSpec", [](Outputs& o) { return QLGetCustomizeSpec(record<qlCustomizeSpec>(o)); }},
      {"QLGetCustomizeItemInfo", [](Outputs& o) { return QLGetCustomizeItemInfo(record<qlCustomItemSpec>(o)); }},
      {"QLGetCustomizeData",
       [](Outputs& o) {
         return QLGetCustomizeData(1, &o.u32[0], &o.u32[1], &o.u32[2], &o.u32[3], &o.u32[4], false, o.bytes);
       }},
      {"QLSetCustomizeData",
       [](Outputs& o) { return QLSetCustomizeData(1, 100, &o.u32[0], &o.u32[1], o.bytes, &o.u32[2], &o.u32[3]); }},
      {"QLGetFile", [](Outputs& o) { return QLGetFile(o.text, o.bytes, &o.s32[0], &o.s32[1], &o.s32[2], 0); }},
      {"QLPutFile", [](Outputs& o) { return QLPutFile(o.text, o.bytes, 0, 0, &o.s32[0]); }},
      {"QLGetFileSize", [](Outputs& o) { return QLGetFileSize(o.text, &o.s32[0]); }},
      {"QLSetFileAttributes", [](Outputs& o) { return QLSetFileAttributes(o.text, 0x20); }},
      {"QLSetFileTimes", [](Outputs& o) { return QLSetFileTimes(o.text, 0); }},
      {"QLCreateDirectory", [](Outputs& o) { return QLCreateDirectory(o.text); }},
      {"QLRemoveDirectory", [](Outputs& o) { return QLRemoveDirectory(o.text); }},
      {"QLCollectDirEntries",
       [](Outputs& o) { return QLCollectDirEntries(o.text, 1, o.bytes, &o.s32[0], &o.bytes[63]); }},
      {"QLStopCollectDirEntries", [](Outputs&) { return QLStopCollectDirEntries(); }},
      {"QLGetDriveFreeSpace", [](Outputs& o) { return QLGetDriveFreeSpace(o.text, &o.u32[0], &o.u32[1]); }},
      {"QLGetLogicalDriveString", [](Outputs& o) { return QLGetLogicalDriveString(o.text); }},
      {"QLDeleteFiles", [](Outputs& o) { return QLDeleteFiles(o.text); }},
      {"QLGetFileStop", [](Outputs&) { return QLGetFileStop(); }},
      {"QLOpenFile", [](Outputs& o) { return QLOpenFile(o.text, &o.u32[0]); }},
      {"QLCloseFile", [](Outputs&) { return QLCloseFile(3); }},
      {"QLSeekFile", [](Outputs&) { return QLSeekFile(3, 0, 1); }},
      {"QLReadFile", [](Outputs& o) { return QLReadFile(3, o.bytes, &o.u32[0], &o.u32[1], &o.u32[2]); }},
  };
  return calls;
}

class SerialLinkStubsTest : public ::testing::Test {
 protected:
  // Resetting in SetUp lets Beep5SoundsFiveBeeps and QLSetNotifyCBMakesNoSound check the absolute
  // beep count; TearDown resets again so no count carries into the next test.
  void SetUp() override { platform::core::resetForTests(); }
  void TearDown() override { platform::core::resetForTests(); }
};

TEST_F(SerialLinkStubsTest, Beep5SoundsFiveBeeps) {
  Beep5();
  EXPECT_EQ(platform::sound::beepCount(), 5u);
}

TEST_F(SerialLinkStubsTest, EveryStubBeepsFiveTimesAnswersZeroAndLeavesOutputsAlone) {
  for (const StubCall& stub : stubCalls()) {
    SCOPED_TRACE(stub.name);
    Outputs outputs = presetOutputs();
    const Outputs pristine = presetOutputs();
    // The beep count is not reset between entries, so each stub is measured by the difference from
    // just before its call, which must be exactly 5.
    std::uint64_t beepsBefore = platform::sound::beepCount();
    // Zero is the expected answer of every entry in the list.
    EXPECT_EQ(stub.call(outputs), 0);
    EXPECT_EQ(platform::sound::beepCount() - beepsBefore, 5u);
    // pristine comes from a second presetOutputs call, not from a copy of outputs, so the
    // comparison is against the pattern itself.
    EXPECT_EQ(std::memcmp(&outputs, &pristine, sizeof(Outputs)), 0);
  }
}

// A callback of the shape QLSetNotifyCB takes; the shown test only registers it and never calls
// it.
void* notificationProc(void*) { return nullptr; }

TEST_F(SerialLinkStubsTest, QLSetNotifyCBMakesNoSound) {
  // Registering a callback and then clearing it with nullptr and 0; unlike every other entry, both
  // calls must stay silent.
  QLSetNotifyCB(notificationProc, 42);
  QLSetNotifyCB(nullptr, 0);
  EXPECT_EQ(platform::sound::beepCount(), 0u);
}

}  // namespace
}  // namespace camlink
