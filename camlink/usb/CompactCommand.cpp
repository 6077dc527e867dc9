/*
 * Turns each compact-camera call into a MyCommand on the caller's stack and waits for a command
 * task to run it. PostCommand fills the record, and Post attaches the current interface and hands
 * the record to CommandTaskEvent with a time-out chosen by type. On the task, CommandTask picks
 * the handler from the installed table by type and runs it. A handler's failure reaches the caller
 * through errCode: the task's own -1 only feeds the removal check in WaitCommandTaskCompletion, so
 * Post still succeeds and PostCommand returns errCode.
 */
#include "usb/CompactCommand.h"

#include <atomic>

#include "usb/USBRuntime.h"

namespace camlink {
namespace {

// The command task's own result when the command did not complete.
constexpr OSStatus kCommandNotCompleted = -1;

// The handlers' table; NULL until one is installed.
std::atomic<const CommandHandlerTable*> gCommandHandlers{nullptr};

// Gives the wait in seconds, which WaitCommandTaskCompletion turns into ticks; for example
// kCmdPutFile waits 330 s, kCmdFormatDisk 60 s, and any type not listed 300 s.
UInt32 TimeoutSeconds(MyCommandType type) {
  switch (type) {
    case kCmdPutFile:
      return kPutFileTimeoutSeconds;
    case kCmdFormatDisk:
      return kFormatDiskTimeoutSeconds;
    case kCmdSetDevelopParamSetting:
      return kSetDevelopParamTimeoutSeconds;
    default:
      return kCommandTimeoutSeconds;
  }
}

// Runs the record on a command task of its own; false when it could not run
// (no interface, another command running, no task, or its time-out passed).
bool Post(MyCommand& cmd) {
  // Fetched on every post; CreateCommandTask compares it with GetThisInterface again, so a camera
  // removed in between is caught.
  cmd.intf = GetThisInterface();
  // With no camera this fails without a task and leaves intf NULL, which QLUSBNotificationCk_Cmd
  // reads to tell this case apart.
  if (!cmd.intf) return false;
  // CommandTaskEvent gives 0 only when the task ended within the time-out and was not aborted by a
  // removal.
  return CommandTaskEvent(&cmd, TimeoutSeconds(cmd.type)) == 0;
}

// The pattern of every posting function: the record's errCode, or
// kQLUSBCommandFailed when the command could not run.
SInt32 PostCommand(MyCommandType type, const void* param) {
  // errCode starts at 0, so a handler that succeeds without touching it yields 0; the cast lets
  // read-only arguments travel in the void* field.
  MyCommand cmd{type, nullptr, const_cast<void*>(param), 0};
  return Post(cmd) ? SInt32(cmd.errCode) : SInt32(kQLUSBCommandFailed);
}

}  // namespace

OSStatus CommandTask(void* parameter) {
  MyCommandPtr cmd = static_cast<MyCommandPtr>(parameter);
  if (!cmd) return kCommandNotCompleted;
  // Every failed check below leaves this code, so a missing table, interface, handler or required
  // argument, or a type outside 100 to 149, ends as kQLUSBBadRequest.
  SInt32 status = kQLUSBBadRequest;
  // Loaded once per command, so a table installed while this command runs affects only later
  // commands.
  const CommandHandlerTable* handlers = gCommandHandlers.load();
  if (handlers && cmd->intf && cmd->type >= kFirstCommandType && cmd->type <= kLastCommandType) {
    // Type 100 maps to index 0 and type 149 to index 49, the last of the 50 entries; the range
    // check above keeps the index inside byType.
    const CommandHandlerEntry& entry = handlers->byType[cmd->type - kFirstCommandType];
    // Commands posted with a NULL param, such as kCmdExitPlayBackMode, run only if their entry
    // sets takesNoParam.
    if (entry.handler && (cmd->param || entry.takesNoParam)) status = entry.handler(cmd);
  }
  // Success keeps whatever errCode the handler left, and PostCommand then returns it.
  if (status == 0) return 0;
  // On failure errCode is overwritten with the handler's code or kQLUSBBadRequest; the -1 returned
  // is only the task's own result.
  cmd->errCode = UInt32(status);
  return kCommandNotCompleted;
}

// A plain atomic store that does not wait for a running command to finish.
void InstallCommandHandlers(const CommandHandlerTable* table) { gCommandHandlers = table; }

SInt32 QLUSBQuery_Cmd(QLQueryInfo* outInfo) { return PostCommand(kCmdQuery, outInfo); }
SInt32 QLUSBGetFileNamePrefix_Cmd(void* outInfo) { return PostCommand(kCmdGetFileNamePrefix, outInfo); }
SInt32 QLUSBGetCameraTime_Cmd(QLTimeInfo* outInfo) { return PostCommand(kCmdGetCameraTime, outInfo); }
SInt32 QLUSBGetCameraFunctionInfo_Cmd(FUNCTION_INFO* funcInfo) {
  return PostCommand(kCmdGetCameraFunctionInfo, funcInfo);
}
SInt32 QLUSBGetBuzzerSetting_Cmd(UInt32* OnOff) { return PostCommand(kCmdGetBuzzerSetting, OnOff); }
// The handler reads OnOff through the address of this frame's copy, held in param.
SInt32 QLUSBSetBuzzerSetting_Cmd(UInt32 OnOff) { return PostCommand(kCmdSetBuzzerSetting, &OnOff); }

SInt32 QLUSBGetCurrentBatteryStatus_Cmd(UInt32* status, UInt32 keepDevice) {
  // The block lives on this stack and the handler reads it on the command task through the
  // record's param.
  MyBatteryStatusParam block{status, keepDevice};
  return PostCommand(kCmdGetCurrentBatteryStatus, &block);
}

// Has no argument, so the table entry for this type must allow a NULL param.
SInt32 QLUSBExitPlayBackMode_Cmd() { return PostCommand(kCmdExitPlayBackMode, nullptr); }
SInt32 QLUSBGetCameraBodyID_Cmd(UInt32* bodyID) { return PostCommand(kCmdGetCameraBodyID, bodyID); }

SInt32 QLUSBNotificationCk_Cmd() {
  MyCommand cmd{kCmdNotificationCk, nullptr, nullptr, 0};
  // When the post ran, the command's errCode is returned.
  if (Post(cmd)) return SInt32(cmd.errCode);
  // A post that failed while a camera was present, because another command was running or the
  // time-out passed, counts as 0, nothing to report; only a missing interface gives
  // kQLUSBCommandFailed.
  return cmd.intf ? 0 : SInt32(kQLUSBCommandFailed);
}

SInt32 QLUSBKeepDeviceOn_Cmd() {
  const CommandHandlerTable* handlers = gCommandHandlers.load();
  // The check runs here on the posting thread, before any command task exists; without a table or
  // check, kQLUSBNotSupported stands in as its answer.
  SInt32 check = handlers && handlers->notificationCheck ? handlers->notificationCheck() : SInt32(kQLUSBNotSupported);
  // An answer of 0 or below is returned as it stands, and no keep-alive is posted.
  if (check <= 0) return check;
  return KeepDeviceOnCmd();
}

// Posts the keep-alive with no check first.
SInt32 KeepDeviceOnCmd() { return PostCommand(kCmdKeepDeviceOn, nullptr); }

SInt32 QLUSBReleaseControl_Cmd(UInt32 code, void* param, UInt32 paramSize, void* retParam, UInt32 retParamSize) {
  // The fields follow the arguments in order; the block holds param and retParam as pointers, so
  // the caller's buffers are used in place.
  MyReleaseCtrlParam block{code, param, paramSize, retParam, retParamSize};
  return PostCommand(kCmdReleaseControl, &block);
}

SInt32 QLUSBTransferReleasedData_Cmd(UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size, SInt32* outFile,
                                     SInt32* offset) {
  MyTransferRlsDataParam block{kind, sequenceID, data, size, outFile, offset};
  return PostCommand(kCmdTransferReleasedData, &block);
}

SInt32 QLUSBGetDevelopParamSetting_Cmd(UInt32 index, UInt32* valid, SInt32* enhance, SInt32* noiseLevel,
                                       SInt32* colorLevel, SInt32* contrast) {
  MyDevelopParam block{index, valid, enhance, noiseLevel, colorLevel, contrast};
  return PostCommand(kCmdGetDevelopParamSetting, &block);
}

SInt32 QLUSBGetDriveFreeSpace_Cmd(const char* drvName, UInt32* ttl, UInt32* free) {
  MyGetDriverFrSpcParam block{drvName, ttl, free};
  return PostCommand(kCmdGetDriveFreeSpace, &block);
}

SInt32 QLUSBGetLogicalDriveString_Cmd(char* outDrvName) { return PostCommand(kCmdGetLogicalDriveString, outDrvName); }

SInt32 QLUSBTransferViewFinderData_Cmd(UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset) {
  MyTransferVwDataParam block{data, size, outFile, offset};
  return PostCommand(kCmdTransferViewFinderData, &block);
}

SInt32 QLUSBFormatDisk_Cmd(const char* label, const char* volName, ThreadEntryUPP progress, UInt32 contH) {
  // This command waits 60 s instead of 300 s before it is aborted.
  MyFormatDiskParam block{label, volName, progress, contH};
  return PostCommand(kCmdFormatDisk, &block);
}

SInt32 QLUSBSetCameraTime_Cmd(const QLTimeInfo* inInfo) { return PostCommand(kCmdSetCameraTime, inInfo); }
SInt32 QLUSBSetOwnerName_Cmd(const char* name) { return PostCommand(kCmdSetOwnerName, name); }

SInt32 QLUSBSetDevelopParamSetting_Cmd(UInt32 index, UInt32 valid, SInt32 enhance, SInt32 noiseLevel, SInt32 colorLevel,
                                       SInt32 contrast) {
  // Also runs on the 60 s time-out.
  MySetDvlpParam block{index, valid, enhance, noiseLevel, colorLevel, contrast};
  return PostCommand(kCmdSetDevelopParamSetting, &block);
}

SInt32 QLUSBSetUILock_Cmd(UInt32 lockType) { return PostCommand(kCmdSetUILock, &lockType); }
SInt32 QLUSBResetUILock_Cmd() { return PostCommand(kCmdResetUILock, nullptr); }
SInt32 QLUSBGetFileStop_Cmd() { return PostCommand(kCmdGetFileStop, nullptr); }

SInt32 QLUSBGetFile_Cmd(const char* fileName, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset,
                        UInt32 fileOrHeader) {
  MyGetFileParam block{fileName, data, size, outFile, offset, fileOrHeader};
  return PostCommand(kCmdGetFile, &block);
}

SInt32 QLUSBPutFile_Cmd(const char* fileName, const UInt8* data, UInt32 mode, SInt32 offset, SInt32* size) {
  // The only command on the 330 s time-out; data stays the caller's const buffer.
  MyPutFileParam block{fileName, data, mode, offset, size};
  return PostCommand(kCmdPutFile, &block);
}

SInt32 QLUSBGetFileSize_Cmd(const char* fileName, SInt32* outSize) {
  MyGetFileSizeParam block{fileName, outSize};
  return PostCommand(kCmdGetFileSize, &block);
}

SInt32 QLUSBSetFileAttributes_Cmd(const char* fileName, UInt32 attributes) {
  MySetFileAttrbtParam block{fileName, attributes};
  return PostCommand(kCmdSetFileAttributes, &block);
}

SInt32 QLUSBSetFileTimes_Cmd(const char* fileName, UInt32 dateTime) {
  MySetFileTimesParam block{fileName, dateTime};
  return PostCommand(kCmdSetFileTimes, &block);
}

SInt32 QLUSBCreateDirectory_Cmd(const char* dirName) { return PostCommand(kCmdCreateDirectory, dirName); }
SInt32 QLUSBRemoveDirectory_Cmd(const char* dirName) { return PostCommand(kCmdRemoveDirectory, dirName); }
SInt32 QLUSBDeleteFiles_Cmd(const char* fileName) { return PostCommand(kCmdDeleteFiles, fileName); }

SInt32 QLUSBCollectDirEntries_Cmd(const char* path, UInt8 depth, void* entryInfo, SInt32* num, UInt8* last) {
  MyCollectDrEntrParam block{path, depth, entryInfo, num, last};
  return PostCommand(kCmdCollectDirEntries, &block);
}

SInt32 QLUSBStopCollectDirEntries_Cmd() { return PostCommand(kCmdStopCollectDirEntries, nullptr); }

SInt32 QLUSBOpenFile_Cmd(const char* fullpathFilename, UInt32* fileHandle) {
  MyOpenFileParam block{fullpathFilename, fileHandle};
  return PostCommand(kCmdOpenFile, &block);
}

SInt32 QLUSBCloseFile_Cmd(UInt32 fileHandle) { return PostCommand(kCmdCloseFile, &fileHandle); }

SInt32 QLUSBSeekFile_Cmd(UInt32 fileHandle, UInt32 offset, UInt32 from) {
  MySeekFileParam block{fileHandle, offset, from};
  return PostCommand(kCmdSeekFile, &block);
}

SInt32 QLUSBReadFile_Cmd(UInt32 fileHandle, UInt8* data, UInt32* sizeAtOnce, UInt32* readSize, UInt32* offset) {
  // The readSize argument is stored in the block's readsize field.
  MyReadFileParam block{fileHandle, data, sizeAtOnce, readSize, offset};
  return PostCommand(kCmdReadFile, &block);
}

SInt32 QLUSBSetFileNamePrefix_Cmd(const void* inInfo) { return PostCommand(kCmdSetFileNamePrefix, inInfo); }
SInt32 QLUSBGetCurrentAvail_Cmd(void* outInfo) { return PostCommand(kCmdGetCurrentAvail, outInfo); }
SInt32 QLUSBGetCFGateStatus_Cmd(UInt32* status) { return PostCommand(kCmdGetCFGateStatus, status); }

SInt32 QLUSBGetCFInfo_Cmd(UInt32* slotID, SInt32* tMsg, void* outInfo) {
  MyGetCFInfoParam block{slotID, tMsg, outInfo};
  return PostCommand(kCmdGetCFInfo, &block);
}

SInt32 QLUSBRefreshSystemEnviron_Cmd() { return PostCommand(kCmdRefreshSystemEnviron, nullptr); }

SInt32 QLUSBEraseAll_Cmd(ThreadEntryUPP progress, UInt32 cth, const char* path) {
  MyEraseAllParam block{progress, cth, path};
  return PostCommand(kCmdEraseAll, &block);
}

SInt32 QLUSBStopEraseAll_Cmd() { return PostCommand(kCmdStopEraseAll, nullptr); }
SInt32 QLUSBStopFormatDisk_Cmd() { return PostCommand(kCmdStopFormatDisk, nullptr); }

SInt32 QLUSBGetCustomizeSpec_Cmd(qlCustomizeSpec* customizeSpec) {
  return PostCommand(kCmdGetCustomizeSpec, customizeSpec);
}

SInt32 QLUSBGetCustomizeItemInfo_Cmd(qlCustomItemSpec* itemListPtr) {
  return PostCommand(kCmdGetCustomizeItemInfo, itemListPtr);
}

SInt32 QLUSBGetCustomizeData_Cmd(UInt32 customaizeID, UInt32* lengthAtOnce, UInt32* length, UInt8* data,
                                 UInt32* offset) {
  // The length argument is stored in the block's allLength field.
  MyGetCstmDataParam block{customaizeID, lengthAtOnce, length, data, offset};
  return PostCommand(kCmdGetCustomizeData, &block);
}

SInt32 QLUSBSetCustomizeData_Cmd(UInt32 customizeID, UInt32 fileSize, UInt32* offset, UInt32* bufSize, UInt8* data) {
  MySetCstmDataParam block{customizeID, fileSize, offset, bufSize, data};
  return PostCommand(kCmdSetCustomizeData, &block);
}

}  // namespace camlink
