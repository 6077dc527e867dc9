/*
 * Answers every serial-link entry without touching a camera. All entries but QLSetNotifyCB end in
 * Beep5, and those that return a result return 0 through serialLinkAbsent. The parameters are
 * unnamed, so no argument is read and no output is written. A caller that checks only the result
 * sees success while the user hears the alarm.
 */
#include "tools/SerialLinkStubs.h"

#include "Sound.h"

namespace camlink {
namespace {

// Number of SysBeep calls per alarm; with the tick count below, one alarm asks for 5 × 5 = 25
// ticks of sound.
constexpr int kAlarmBeeps = 5;
// SysBeep's duration argument, in ticks.
constexpr short kAlarmBeepTicks = 5;

// What every serial entry does: sound the alarm and report success.
SInt32 serialLinkAbsent() {
  // Each call sounds the full five-beep alarm before it answers.
  Beep5();
  // The callers' casts turn this 0 into noErr, false or a 0 SInt32.
  return 0;
}

}  // namespace

// Beep5 is the only entry with an effect of its own, and it reaches the platform only through
// SysBeep.
void Beep5() {
  for (int i = 0; i < kAlarmBeeps; ++i) SysBeep(kAlarmBeepTicks);
}

// These three return nothing, so the alarm is their only effect and the parameter block is
// ignored.
void PBControlAsync(void*) { Beep5(); }
void PBKillIOSync(void*) { Beep5(); }
void PBStatusAsync(void*) { Beep5(); }

// OSErr(0) is noErr, so the event reads as posted.
OSErr PostHighLevelEvent(const EventRecord*, void*, UInt32, void*, UInt32, UInt32) { return OSErr(serialLinkAbsent()); }

// Neither beeps nor stores proc, so nothing on this path ever calls the host's procedure.
void QLSetNotifyCB(ThreadEntryUPP, UInt32) {}

// Boolean(0) is false, so the driver reads as not open, yet the alarm still sounds.
Boolean IsDriverOpen(ConstStringPtr) { return Boolean(serialLinkAbsent()); }

// Answers the same 0 for every comCode.
SInt32 SerialMain(SInt32, void*, void*) { return serialLinkAbsent(); }

// Every QL entry from here on answers 0 while its output pointers keep what the caller put there,
// so outputs read after a 0 result hold the caller's own earlier values.
SInt32 QLQuery(QLQueryInfo*) { return serialLinkAbsent(); }
SInt32 QLKeepDeviceOn() { return serialLinkAbsent(); }
SInt32 QLNotificationCk() { return serialLinkAbsent(); }
SInt32 QLGetCameraTime(QLTimeInfo*) { return serialLinkAbsent(); }
SInt32 QLSetCameraTime(const QLTimeInfo*) { return serialLinkAbsent(); }
SInt32 QLGetFileNamePrefix(void*) { return serialLinkAbsent(); }
SInt32 QLSetFileNamePrefix(const void*) { return serialLinkAbsent(); }
SInt32 QLSetOwnerName(const char*) { return serialLinkAbsent(); }
SInt32 QLGetBuzzerSetting(UInt32*) { return serialLinkAbsent(); }
SInt32 QLSetBuzzerSetting(UInt32) { return serialLinkAbsent(); }
SInt32 QLGetCurrentBatteryStatus(UInt32*) { return serialLinkAbsent(); }
SInt32 QLGetCurrentAvail(void*) { return serialLinkAbsent(); }
SInt32 QLGetCFGateStatus(UInt32*) { return serialLinkAbsent(); }
SInt32 QLGetCFInfo(UInt32*, UInt32*, void*) { return serialLinkAbsent(); }
SInt32 QLRefreshSystemEnviron() { return serialLinkAbsent(); }
// progress is never called, and QLStopEraseAll below answers 0 although nothing is running.
SInt32 QLEraseAll(ThreadEntryUPP, UInt32, const char*) { return serialLinkAbsent(); }
SInt32 QLStopEraseAll() { return serialLinkAbsent(); }
SInt32 QLFormatDisk(const char*, const char*, ThreadEntryUPP, UInt32) { return serialLinkAbsent(); }
SInt32 QLStopFormatDisk() { return serialLinkAbsent(); }
SInt32 QLSetDevelopParamSetting(UInt32, UInt32, SInt32, SInt32, SInt32, SInt32) { return serialLinkAbsent(); }
SInt32 QLGetDevelopParamSetting(UInt32, UInt32*, SInt32*, SInt32*, SInt32*, SInt32*) { return serialLinkAbsent(); }
SInt32 QLSetUILock(UInt32) { return serialLinkAbsent(); }
SInt32 QLResetUILock() { return serialLinkAbsent(); }
SInt32 QLGetCameraBodyID(UInt32*) { return serialLinkAbsent(); }
SInt32 QLReleaseControlol(UInt32, void*, UInt32, void*, UInt32) { return serialLinkAbsent(); }
SInt32 QLTransferViewFinderData(UInt8*, SInt32*, SInt32*, SInt32*) { return serialLinkAbsent(); }
SInt32 QLTransferReleasedData(UInt32, UInt32, UInt8*, SInt32*, SInt32*, SInt32*) { return serialLinkAbsent(); }
SInt32 QLGetCameraFunctionInfo(FUNCTION_INFO*) { return serialLinkAbsent(); }
SInt32 QLExitPlayBackMode() { return serialLinkAbsent(); }
SInt32 QLGetCustomizeSpec(qlCustomizeSpec*) { return serialLinkAbsent(); }
SInt32 QLGetCustomizeItemInfo(qlCustomItemSpec*) { return serialLinkAbsent(); }
SInt32 QLGetCustomizeData(UInt32, UInt32*, UInt32*, UInt32*, UInt32*, UInt32*, Boolean, UInt8*) {
  return serialLinkAbsent();
}
SInt32 QLSetCustomizeData(UInt32, UInt32, UInt32*, UInt32*, UInt8*, UInt32*, UInt32*) { return serialLinkAbsent(); }
SInt32 QLGetFile(const char*, UInt8*, SInt32*, SInt32*, SInt32*, SInt32) { return serialLinkAbsent(); }
SInt32 QLPutFile(const char*, UInt8*, UInt32, SInt32, SInt32*) { return serialLinkAbsent(); }
SInt32 QLGetFileSize(const char*, SInt32*) { return serialLinkAbsent(); }
SInt32 QLSetFileAttributes(const char*, UInt32) { return serialLinkAbsent(); }
SInt32 QLSetFileTimes(const char*, UInt32) { return serialLinkAbsent(); }
SInt32 QLCreateDirectory(const char*) { return serialLinkAbsent(); }
SInt32 QLRemoveDirectory(const char*) { return serialLinkAbsent(); }
SInt32 QLCollectDirEntries(const char*, UInt8, void*, SInt32*, UInt8*) { return serialLinkAbsent(); }
SInt32 QLStopCollectDirEntries() { return serialLinkAbsent(); }
SInt32 QLGetDriveFreeSpace(const char*, UInt32*, UInt32*) { return serialLinkAbsent(); }
SInt32 QLGetLogicalDriveString(char*) { return serialLinkAbsent(); }
SInt32 QLDeleteFiles(const char*) { return serialLinkAbsent(); }
SInt32 QLGetFileStop() { return serialLinkAbsent(); }
// fileHandle is not set, so QLCloseFile, QLSeekFile and QLReadFile receive whatever handle the
// caller already held.
SInt32 QLOpenFile(const char*, UInt32*) { return serialLinkAbsent(); }
SInt32 QLCloseFile(UInt32) { return serialLinkAbsent(); }
SInt32 QLSeekFile(UInt32, UInt32, UInt32) { return serialLinkAbsent(); }
SInt32 QLReadFile(UInt32, UInt8*, UInt32*, UInt32*, UInt32*) { return serialLinkAbsent(); }

}  // namespace camlink
