// Compact-camera commands: the command record, the argument blocks, one
// posting function per command (QLUSB<operation>_Cmd) and the body of the
// command task that dispatches a record to its handler.
//
// A posting function runs on the host's thread: it builds the argument block
// and the record on its own stack, hands the record to a command task of its
// own (CommandTaskEvent) and waits with the command's time-out. Everything the
// record and its block point to belongs to the caller and must stay valid
// until the posting function returns. A second command posted while one runs
// fails at once with kQLUSBCommandFailed.
#pragma once

#include <array>

#include "MacTypes.h"
#include "Threads.h"
#include "usb/CompactTransport.h"

namespace camlink {

struct QLQueryInfo;
struct QLTimeInfo;
struct FUNCTION_INFO;
struct qlCustomizeSpec;
struct qlCustomItemSpec;

// No connection, another command running, no task, or the time-out passed.
constexpr UInt32 kQLUSBCommandFailed = 0x020000C1;
// What the compact camera does not offer.
constexpr UInt32 kQLUSBNotSupported = 0x02000007;

typedef UInt32 MyCommandType;

struct MyCommand {
  MyCommandType type;         // 100 to 149
  QLUSBInterfaceHandle intf;  // from GetThisInterface
  void* param;                // argument block, the caller's record, one argument's address, or NULL
  UInt32 errCode;             // the camera's status, or the handler's failure
};
typedef MyCommand* MyCommandPtr;

// Command codes.
enum : MyCommandType {
  kCmdQuery = 100,
  kCmdGetFileNamePrefix = 101,
  kCmdGetCameraTime = 102,
  kCmdGetCameraFunctionInfo = 103,
  kCmdGetBuzzerSetting = 104,
  kCmdSetBuzzerSetting = 105,
  kCmdGetCurrentBatteryStatus = 106,
  kCmdExitPlayBackMode = 107,
  kCmdGetCameraBodyID = 108,
  kCmdNotificationCk = 109,
  kCmdKeepDeviceOn = 110,
  kCmdReleaseControl = 111,
  kCmdTransferReleasedData = 112,
  kCmdGetDevelopParamSetting = 113,
  kCmdGetDriveFreeSpace = 114,
  kCmdGetLogicalDriveString = 115,
  kCmdTransferViewFinderData = 116,
  kCmdFormatDisk = 117,
  kCmdSetCameraTime = 118,
  kCmdSetOwnerName = 119,
  kCmdSetDevelopParamSetting = 120,
  kCmdSetUILock = 121,
  kCmdResetUILock = 122,
  kCmdGetFileStop = 123,
  kCmdGetFile = 124,
  kCmdPutFile = 125,
  kCmdGetFileSize = 126,
  kCmdSetFileAttributes = 127,
  kCmdSetFileTimes = 128,
  kCmdCreateDirectory = 129,
  kCmdRemoveDirectory = 130,
  kCmdDeleteFiles = 131,
  kCmdCollectDirEntries = 132,
  kCmdStopCollectDirEntries = 133,
  kCmdOpenFile = 134,
  kCmdCloseFile = 135,
  kCmdSeekFile = 136,
  kCmdReadFile = 137,
  kCmdSetFileNamePrefix = 138,
  kCmdGetCurrentAvail = 139,
  kCmdGetCFGateStatus = 140,
  kCmdGetCFInfo = 141,
  kCmdRefreshSystemEnviron = 142,
  kCmdEraseAll = 143,
  kCmdStopEraseAll = 144,
  kCmdStopFormatDisk = 145,
  kCmdGetCustomizeSpec = 146,
  kCmdGetCustomizeItemInfo = 147,
  kCmdGetCustomizeData = 148,
  kCmdSetCustomizeData = 149,
};
constexpr MyCommandType kFirstCommandType = kCmdQuery;
constexpr MyCommandType kLastCommandType = kCmdSetCustomizeData;

// How long the posting thread waits for a command before it aborts it.
constexpr UInt32 kCommandTimeoutSeconds = 300;
constexpr UInt32 kPutFileTimeoutSeconds = 330;
constexpr UInt32 kFormatDiskTimeoutSeconds = 60;
constexpr UInt32 kSetDevelopParamTimeoutSeconds = 60;

// ---- Argument blocks (the posting function's arguments, in order)
struct MyBatteryStatusParam {
  UInt32* status;
  UInt32 keepDevice;
};
struct MyCollectDrEntrParam {
  const char* path;
  UInt8 depth;
  void* entryInfo;
  SInt32* size;
  UInt8* last;
};
struct MyDevelopParam {
  UInt32 index;
  UInt32* valid;
  SInt32* enhance;
  SInt32* noiseLevel;
  SInt32* colorLevel;
  SInt32* contrast;
};
struct MyEraseAllParam {
  ThreadEntryUPP progress;
  UInt32 conTH;
  const char* path;
};
struct MyFormatDiskParam {
  const char* label;
  const char* volName;
  ThreadEntryUPP progress;  // called with a FormatProgParam_X*, or NULL
  UInt32 contH;
};
struct MyGetCFInfoParam {
  UInt32* slotID;
  SInt32* tMsg;
  void* outInfo;  // a tagDECFInfo
};
struct MyGetCstmDataParam {
  UInt32 customaizeID;
  UInt32* lengthAtOnce;
  UInt32* allLength;
  UInt8* data;
  UInt32* offset;
};
struct MyGetDriverFrSpcParam {
  const char* drvName;
  UInt32* ttl;
  UInt32* free;
};
struct MyGetFileParam {
  const char* fileName;
  UInt8* data;
  SInt32* size;
  SInt32* outFile;
  SInt32* offset;
  UInt32 fileOrHeader;
};
struct MyGetFileSizeParam {
  const char* fileName;
  SInt32* outSize;
};
struct MyOpenFileParam {
  const char* fullpathFilename;
  UInt32* fileHandle;
};
struct MyPutFileParam {
  const char* fileName;
  const UInt8* data;
  UInt32 mode;
  SInt32 offset;
  SInt32* size;
};
struct MyReadFileParam {
  UInt32 fileHandle;
  UInt8* data;
  UInt32* sizeAtOnce;
  UInt32* readsize;
  UInt32* offset;
};
struct MyReleaseCtrlParam {
  UInt32 code;
  void* param;
  UInt32 paramSize;
  void* retParam;
  UInt32 retParamSize;
};
struct MySeekFileParam {
  UInt32 fileHandle;
  UInt32 offset;
  UInt32 from;
};
struct MySetCstmDataParam {
  UInt32 customizeID;
  UInt32 fileSize;
  UInt32* offset;
  UInt32* bufSize;
  UInt8* data;
};
struct MySetDvlpParam {
  UInt32 index;
  UInt32 valid;
  SInt32 enhance;
  SInt32 noiseLevel;
  SInt32 colorLevel;
  SInt32 contrast;
};
struct MySetFileAttrbtParam {
  const char* fileName;
  UInt32 attributes;
};
struct MySetFileTimesParam {
  const char* fileName;
  UInt32 dateTime;
};
struct MyTransferRlsDataParam {
  UInt32 kind;
  UInt32 sequenceID;
  UInt8* data;
  SInt32* size;
  SInt32* outFile;
  SInt32* offset;
};
struct MyTransferVwDataParam {
  UInt8* data;
  SInt32* size;
  SInt32* outFile;
  SInt32* offset;
};

// ---- Posting functions: 0 or the camera's status, the handler's failure,
// kQLUSBCommandFailed when the command could not run, kQLUSBBadRequest
// without its argument.
SInt32 QLUSBQuery_Cmd(QLQueryInfo* outInfo);
SInt32 QLUSBGetFileNamePrefix_Cmd(void* outInfo);  // 12-byte prefix block
SInt32 QLUSBGetCameraTime_Cmd(QLTimeInfo* outInfo);
SInt32 QLUSBGetCameraFunctionInfo_Cmd(FUNCTION_INFO* funcInfo);
SInt32 QLUSBGetBuzzerSetting_Cmd(UInt32* OnOff);
SInt32 QLUSBSetBuzzerSetting_Cmd(UInt32 OnOff);
SInt32 QLUSBGetCurrentBatteryStatus_Cmd(UInt32* status, UInt32 keepDevice);
SInt32 QLUSBExitPlayBackMode_Cmd();
SInt32 QLUSBGetCameraBodyID_Cmd(UInt32* bodyID);
SInt32 QLUSBNotificationCk_Cmd();
// Runs the interrupt-record check first and sends a keep-alive only when the
// check answers more than 0.
SInt32 QLUSBKeepDeviceOn_Cmd();
// Sends a keep-alive at once.
SInt32 KeepDeviceOnCmd();
SInt32 QLUSBReleaseControl_Cmd(UInt32 code, void* param, UInt32 paramSize, void* retParam, UInt32 retParamSize);
SInt32 QLUSBTransferReleasedData_Cmd(UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size, SInt32* outFile,
                                     SInt32* offset);
SInt32 QLUSBGetDevelopParamSetting_Cmd(UInt32 index, UInt32* valid, SInt32* enhance, SInt32* noiseLevel,
                                       SInt32* colorLevel, SInt32* contrast);
SInt32 QLUSBGetDriveFreeSpace_Cmd(const char* drvName, UInt32* ttl, UInt32* free);
SInt32 QLUSBGetLogicalDriveString_Cmd(char* outDrvName);
SInt32 QLUSBTransferViewFinderData_Cmd(UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset);
SInt32 QLUSBFormatDisk_Cmd(const char* label, const char* volName, ThreadEntryUPP progress, UInt32 contH);
SInt32 QLUSBSetCameraTime_Cmd(const QLTimeInfo* inInfo);
SInt32 QLUSBSetOwnerName_Cmd(const char* name);
SInt32 QLUSBSetDevelopParamSetting_Cmd(UInt32 index, UInt32 valid, SInt32 enhance, SInt32 noiseLevel, SInt32 colorLevel,
                                       SInt32 contrast);
SInt32 QLUSBSetUILock_Cmd(UInt32 lockType);
SInt32 QLUSBResetUILock_Cmd();
SInt32 QLUSBGetFileStop_Cmd();
SInt32 QLUSBGetFile_Cmd(const char* fileName, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset,
                        UInt32 fileOrHeader);
SInt32 QLUSBPutFile_Cmd(const char* fileName, const UInt8* data, UInt32 mode, SInt32 offset, SInt32* size);
SInt32 QLUSBGetFileSize_Cmd(const char* fileName, SInt32* outSize);
SInt32 QLUSBSetFileAttributes_Cmd(const char* fileName, UInt32 attributes);
SInt32 QLUSBSetFileTimes_Cmd(const char* fileName, UInt32 dateTime);
SInt32 QLUSBCreateDirectory_Cmd(const char* dirName);
SInt32 QLUSBRemoveDirectory_Cmd(const char* dirName);
SInt32 QLUSBDeleteFiles_Cmd(const char* fileName);
SInt32 QLUSBCollectDirEntries_Cmd(const char* path, UInt8 depth, void* entryInfo, SInt32* num, UInt8* last);
SInt32 QLUSBStopCollectDirEntries_Cmd();
SInt32 QLUSBOpenFile_Cmd(const char* fullpathFilename, UInt32* fileHandle);
SInt32 QLUSBCloseFile_Cmd(UInt32 fileHandle);
SInt32 QLUSBSeekFile_Cmd(UInt32 fileHandle, UInt32 offset, UInt32 from);
SInt32 QLUSBReadFile_Cmd(UInt32 fileHandle, UInt8* data, UInt32* sizeAtOnce, UInt32* readSize, UInt32* offset);
SInt32 QLUSBSetFileNamePrefix_Cmd(const void* inInfo);  // 12-byte prefix block
SInt32 QLUSBGetCurrentAvail_Cmd(void* outInfo);         // 16-byte availability block
SInt32 QLUSBGetCFGateStatus_Cmd(UInt32* status);
SInt32 QLUSBGetCFInfo_Cmd(UInt32* slotID, SInt32* tMsg, void* outInfo);
SInt32 QLUSBRefreshSystemEnviron_Cmd();
SInt32 QLUSBEraseAll_Cmd(ThreadEntryUPP progress, UInt32 cth, const char* path);
SInt32 QLUSBStopEraseAll_Cmd();
SInt32 QLUSBStopFormatDisk_Cmd();
SInt32 QLUSBGetCustomizeSpec_Cmd(qlCustomizeSpec* customizeSpec);
SInt32 QLUSBGetCustomizeItemInfo_Cmd(qlCustomItemSpec* itemListPtr);
SInt32 QLUSBGetCustomizeData_Cmd(UInt32 customaizeID, UInt32* lengthAtOnce, UInt32* length, UInt8* data,
                                 UInt32* offset);
SInt32 QLUSBSetCustomizeData_Cmd(UInt32 customizeID, UInt32 fileSize, UInt32* offset, UInt32* bufSize, UInt8* data);

// ---- The command task
// Entry of a command task; parameter is the MyCommand. Runs the handler of
// the record's type and leaves the outcome in errCode; 0, or -1 when the
// handler failed or could not run (errCode then holds the reason,
// kQLUSBBadRequest for a missing interface or argument, or a type without a
// handler).
OSStatus CommandTask(void* parameter);

// ---- The handlers
// The handlers live above the USB runtime, with the remote-API layer, and call
// down into the transport. The command task reaches them only through the
// table that layer installs (remote/CompactCommandHandlers.h), so the runtime
// never names them.
typedef SInt32 (*CommandHandler)(MyCommandPtr cmd_Ptr);
struct CommandHandlerEntry {
  CommandHandler handler;  // NULL: the type has no handler
  bool takesNoParam;       // runs with a NULL param
};
struct CommandHandlerTable {
  // Indexed by type - kFirstCommandType.
  std::array<CommandHandlerEntry, kLastCommandType - kFirstCommandType + 1> byType;
  // The interrupt-record check that QLUSBKeepDeviceOn_Cmd runs on the posting
  // thread before its keep-alive; NULL answers kQLUSBNotSupported.
  SInt32 (*notificationCheck)();
};
// Installs the table that the command task and QLUSBKeepDeviceOn_Cmd use from
// now on; NULL removes it (every command then ends with errCode
// kQLUSBBadRequest, and QLUSBKeepDeviceOn_Cmd answers kQLUSBNotSupported). The table must stay valid
// while installed; install while no command runs.
void InstallCommandHandlers(const CommandHandlerTable* table);

}  // namespace camlink
