// The serial link of the compact-camera protocol, which exists in name only.
// The API layer routes an operation of a session that is not on USB here; no
// entry talks to a camera. Each one sounds the alarm (Beep5), leaves every
// argument and everything it points to untouched, and answers success: 0, or
// false for a Boolean. QLSetNotifyCB alone does nothing at all.
//
// PBControlAsync, PBKillIOSync, PBStatusAsync and PostHighLevelEvent are this
// library's own stand-ins for serial-era system calls; they live in namespace
// camlink and never reach the platform's functions of the same names.
#pragma once

#include "MacTypes.h"
#include "Threads.h"

struct EventRecord;

namespace camlink {

// Records of the API layer, handed through by pointer and never read here.
struct QLQueryInfo;
struct QLTimeInfo;
struct FUNCTION_INFO;
struct qlCustomizeSpec;
struct qlCustomItemSpec;

// Five system beeps in a row.
void Beep5();

// Serial-era parameter blocks are not modelled: they are never read.
void PBControlAsync(void* param);
void PBKillIOSync(void* param);
void PBStatusAsync(void* param);
OSErr PostHighLevelEvent(const EventRecord* event, void* receiver, UInt32 refcon, void* message, UInt32 length,
                         UInt32 options);
// proc is the host's notification procedure (called through the platform's
// thread-entry call); the serial link keeps nothing.
void QLSetNotifyCB(ThreadEntryUPP proc, UInt32 refCon);
Boolean IsDriverOpen(ConstStringPtr driverName);
SInt32 SerialMain(SInt32 comCode, void* param1, void* param2);

SInt32 QLQuery(QLQueryInfo* outInfo);
SInt32 QLKeepDeviceOn();
SInt32 QLNotificationCk();
SInt32 QLGetCameraTime(QLTimeInfo* outInfo);
SInt32 QLSetCameraTime(const QLTimeInfo* inInfo);
// The 12-byte file-name prefix block.
SInt32 QLGetFileNamePrefix(void* outInfo);
SInt32 QLSetFileNamePrefix(const void* inInfo);
SInt32 QLSetOwnerName(const char* name);
SInt32 QLGetBuzzerSetting(UInt32* OnOff);
SInt32 QLSetBuzzerSetting(UInt32 OnOff);
SInt32 QLGetCurrentBatteryStatus(UInt32* status);
// The 16-byte availability block.
SInt32 QLGetCurrentAvail(void* outInfo);
SInt32 QLGetCFGateStatus(UInt32* status);
SInt32 QLGetCFInfo(UInt32* slotID, UInt32* tMsg, void* outInfo);
SInt32 QLRefreshSystemEnviron();
// progress is the caller's progress procedure, called through the platform's
// thread-entry call.
SInt32 QLEraseAll(ThreadEntryUPP progress, UInt32 conTH, const char* path);
SInt32 QLStopEraseAll();
SInt32 QLFormatDisk(const char* label, const char* volName, ThreadEntryUPP progress, UInt32 p);
SInt32 QLStopFormatDisk();
SInt32 QLSetDevelopParamSetting(UInt32 index, UInt32 valid, SInt32 enhance, SInt32 noiseLevel, SInt32 colorLevel,
                                SInt32 contrast);
SInt32 QLGetDevelopParamSetting(UInt32 index, UInt32* valid, SInt32* enhance, SInt32* noiseLevel, SInt32* colorLevel,
                                SInt32* contrast);
SInt32 QLSetUILock(UInt32 lockType);
SInt32 QLResetUILock();
SInt32 QLGetCameraBodyID(UInt32* bodyID);
SInt32 QLReleaseControlol(UInt32 code, void* param, UInt32 paramSize, void* retParam, UInt32 retParamSize);
SInt32 QLTransferViewFinderData(UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset);
SInt32 QLTransferReleasedData(UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size, SInt32* outFile,
                              SInt32* offset);
SInt32 QLGetCameraFunctionInfo(FUNCTION_INFO* funcInfo);
SInt32 QLExitPlayBackMode();
SInt32 QLGetCustomizeSpec(qlCustomizeSpec* customizeSpec);
SInt32 QLGetCustomizeItemInfo(qlCustomItemSpec* itemListPtr);
SInt32 QLGetCustomizeData(UInt32 customaizeID, UInt32* lengthAtOnce, UInt32* length, UInt32* readSize, UInt32* offset,
                          UInt32* bytesRead, Boolean endOfRead, UInt8* data);
SInt32 QLSetCustomizeData(UInt32 customaizeID, UInt32 totalSize, UInt32* offset, UInt32* length, UInt8* data,
                          UInt32* nextPoint, UInt32* bytesWritten);
SInt32 QLGetFile(const char* fileName, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset, SInt32 fileOrHeader);
SInt32 QLPutFile(const char* fileName, UInt8* data, UInt32 mode, SInt32 offset, SInt32* size);
SInt32 QLGetFileSize(const char* fileName, SInt32* outSize);
SInt32 QLSetFileAttributes(const char* fileName, UInt32 attributes);
SInt32 QLSetFileTimes(const char* fileName, UInt32 dateTimes);
SInt32 QLCreateDirectory(const char* dirName);
SInt32 QLRemoveDirectory(const char* dirName);
// entryInfo receives directory-entry records back to back.
SInt32 QLCollectDirEntries(const char* path, UInt8 depth, void* entryInfo, SInt32* num, UInt8* last);
SInt32 QLStopCollectDirEntries();
SInt32 QLGetDriveFreeSpace(const char* drvName, UInt32* ttl, UInt32* free);
SInt32 QLGetLogicalDriveString(char* outDrvName);
SInt32 QLDeleteFiles(const char* fileName);
SInt32 QLGetFileStop();
SInt32 QLOpenFile(const char* fileName, UInt32* fileHandle);
SInt32 QLCloseFile(UInt32 fileHandle);
SInt32 QLSeekFile(UInt32 fileHandle, UInt32 offset, UInt32 from);
SInt32 QLReadFile(UInt32 fileHandle, UInt8* data, UInt32* sizeAtOnce, UInt32* readSize, UInt32* offset);

}  // namespace camlink
