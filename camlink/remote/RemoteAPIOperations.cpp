// The operations of the remote-API layer, one row each: which pointers it
// needs, then its serial stub, its PTP entry point and its compact posting
// function (RemoteAPIRouting.h).
#include "remote/APIRecords.h"
#include "remote/CameraFeatureRules.h"
#include "remote/FileCommands.h"
#include "remote/ReleaseControlArgs.h"
#include "remote/RemoteAPIRouting.h"
#include "tools/SerialLinkStubs.h"
#include "usb/CompactCommand.h"

namespace camlink {
namespace {

// The drive names end with two zero bytes.
constexpr UInt32 kMinDriveStringBytes = 2;

using P = PTPEntryPoints;

// Shared by APIGetFile and APIGetFileHeader; fileOrHeader reaches every protocol as the last
// argument, and the serial stub receives it as a signed word.
SInt32 GetFileOrHeader(const char* fileName, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset,
                       UInt32 fileOrHeader) {
  // When the check is false the operation answers kQLBadArgument before any protocol runs; without
  // a session the routing answers kQLNoConnection first.
  return RouteOperation(
      Given(fileName, outFile, offset) && BlockGiven(data, size),
      [](const char* name, UInt8* block, SInt32* bytes, SInt32* total, SInt32* at, UInt32 part) {
        return QLGetFile(name, block, bytes, total, at, SInt32(part));
      },
      &P::PTP_GetFile, QLUSBGetFile_Cmd, fileName, data, size, outFile, offset, fileOrHeader);
}

}  // namespace

// capacity is checked here only; the serial stub drops it, while the PTP and compact functions
// receive it.
SInt32 APIQuery(QLQueryInfo* outInfo, UInt32 capacity) {
  return RouteOperation(
      Given(outInfo) && capacity >= sizeof(QLQueryInfo), [](QLQueryInfo* info, UInt32) { return QLQuery(info); },
      &P::PTP_Query, QLUSBQuery_Cmd, outInfo, capacity);
}

SInt32 APIGetCameraTime(QLTimeInfo* outInfo) {
  // Each row passes the same arguments to whichever of the three functions the camera type picks.
  return RouteOperation(Given(outInfo), QLGetCameraTime, &P::PTP_GetCameraTime, QLUSBGetCameraTime_Cmd, outInfo);
}

SInt32 APISetCameraTime(const QLTimeInfo* inInfo) {
  return RouteOperation(Given(inInfo), QLSetCameraTime, &P::PTP_SetCameraTime, QLUSBSetCameraTime_Cmd, inInfo);
}

SInt32 APISetOwnerName(const char* name) {
  return RouteOperation(Given(name), QLSetOwnerName, &P::PTP_SetOwnerName, QLUSBSetOwnerName_Cmd, name);
}

SInt32 APIGetFileNamePrefix(void* outInfo) {
  return RouteOperation(Given(outInfo), QLGetFileNamePrefix, &P::PTP_GetFileNamePrefix, QLUSBGetFileNamePrefix_Cmd,
                        outInfo);
}

SInt32 APISetFileNamePrefix(const void* inInfo) {
  return RouteOperation(Given(inInfo), QLSetFileNamePrefix, &P::PTP_SetFileNamePrefix, QLUSBSetFileNamePrefix_Cmd,
                        inInfo);
}

SInt32 APIGetBuzzerSetting(UInt32* OnOff) {
  return RouteOperation(Given(OnOff), QLGetBuzzerSetting, &P::PTP_GetBuzzerSetting, QLUSBGetBuzzerSetting_Cmd, OnOff);
}

SInt32 APISetBuzzerSetting(UInt32 OnOff) {
  // A value argument gives nothing to check, so only the session test applies.
  return RouteOperation(true, QLSetBuzzerSetting, &P::PTP_SetBuzzerSetting, QLUSBSetBuzzerSetting_Cmd, OnOff);
}

SInt32 APIGetCurrentBatteryStatus(UInt32* status) {
  // The compact command takes a second argument that the API does not expose; 0 is always passed.
  return RouteOperation(
      Given(status), QLGetCurrentBatteryStatus, &P::PTP_GetCurrentBatteryStatus,
      [](UInt32* word) { return QLUSBGetCurrentBatteryStatus_Cmd(word, 0); }, status);
}

SInt32 APIGetCurrentAvail(void* outInfo) {
  // kCompactOnly makes a PTP camera answer kQLNotSupported with no exchange.
  return RouteOperation(Given(outInfo), QLGetCurrentAvail, kCompactOnly, QLUSBGetCurrentAvail_Cmd, outInfo);
}

SInt32 APIRefreshSystemEnviron() {
  return RouteOperation(true, QLRefreshSystemEnviron, kCompactOnly, QLUSBRefreshSystemEnviron_Cmd);
}

SInt32 APIGetCameraBodyID(UInt32* bodyID) {
  return RouteOperation(Given(bodyID), QLGetCameraBodyID, kCompactOnly, QLUSBGetCameraBodyID_Cmd, bodyID);
}

SInt32 APISetUILock(UInt32 lockType) {
  return RouteOperation(true, QLSetUILock, kCompactOnly, QLUSBSetUILock_Cmd, lockType);
}

SInt32 APIResetUILock() { return RouteOperation(true, QLResetUILock, kCompactOnly, QLUSBResetUILock_Cmd); }

SInt32 APISetDevelopParamSetting(UInt32 index, UInt32 valid, SInt32 enhance, SInt32 noiseLevel, SInt32 colorLevel,
                                 SInt32 contrast) {
  // Every argument is a value, so nothing is checked before routing.
  return RouteOperation(true, QLSetDevelopParamSetting, kCompactOnly, QLUSBSetDevelopParamSetting_Cmd, index, valid,
                        enhance, noiseLevel, colorLevel, contrast);
}

// The outputs are optional: the command stores only those given.
SInt32 APIGetDevelopParamSetting(UInt32 index, UInt32* valid, SInt32* enhance, SInt32* noiseLevel, SInt32* colorLevel,
                                 SInt32* contrast) {
  // The check is true because any output pointer may be null.
  return RouteOperation(true, QLGetDevelopParamSetting, kCompactOnly, QLUSBGetDevelopParamSetting_Cmd, index, valid,
                        enhance, noiseLevel, colorLevel, contrast);
}

SInt32 APIEraseAll(ThreadEntryUPP progress, UInt32 cth, const char* path) {
  // progress and path are passed on unchecked.
  return RouteOperation(true, QLEraseAll, kCompactOnly, QLUSBEraseAll_Cmd, progress, cth, path);
}

SInt32 APIFormatDisk(const char* label, const char* volName, ThreadEntryUPP progress, UInt32 contH) {
  // Both names are required; progress and contH pass through unchecked.
  return RouteOperation(Given(label, volName), QLFormatDisk, &P::PTP_FormatDisk, QLUSBFormatDisk_Cmd, label, volName,
                        progress, contH);
}

SInt32 APIGetCameraFunctionInfo(FUNCTION_INFO* funcInfo) {
  return RouteOperation(Given(funcInfo), QLGetCameraFunctionInfo, &P::PTP_GetCameraFunctionInfo,
                        QLUSBGetCameraFunctionInfo_Cmd, funcInfo);
}

SInt32 APIExitPlayBackMode() {
  return RouteOperation(true, QLExitPlayBackMode, &P::PTP_ExitPlayBackMode, QLUSBExitPlayBackMode_Cmd);
}

SInt32 APIGetCustomizeSpec(qlCustomizeSpec* customizeSpec) {
  return RouteOperation(Given(customizeSpec), QLGetCustomizeSpec, &P::PTP_GetCustomizeSpec, QLUSBGetCustomizeSpec_Cmd,
                        customizeSpec);
}

SInt32 APIGetCustomizeItemInfo(qlCustomItemSpec* itemListPtr) {
  return RouteOperation(Given(itemListPtr), QLGetCustomizeItemInfo, &P::PTP_GetCustomizeItemInfo,
                        QLUSBGetCustomizeItemInfo_Cmd, itemListPtr);
}

SInt32 APIGetCustomizeData(UInt32 customaizeID, UInt32* lengthAtOnce, UInt32* length, UInt8* data, UInt32* offset) {
  // lengthAtOnce is the block's size in and the bytes delivered out; length and offset are updated
  // through their pointers by the protocol.
  return RouteOperation(
      Given(length, offset) && BlockGiven(data, lengthAtOnce),
      [](UInt32 id, UInt32* atOnce, UInt32* total, UInt8* block, UInt32* at) {
        // The serial stub takes two more pointers and a flag, given here as null, null and false,
        // with the block last.
        return QLGetCustomizeData(id, atOnce, total, nullptr, at, nullptr, false, block);
      },
      &P::PTP_GetCustomizeData, QLUSBGetCustomizeData_Cmd, customaizeID, lengthAtOnce, length, data, offset);
}

SInt32 APISetCustomizeData(UInt32 customizeID, UInt32 fileSize, UInt32* offset, UInt32* bufSize, UInt8* data) {
  // fileSize is a value; offset and bufSize are the words the protocol updates.
  return RouteOperation(
      Given(offset) && BlockGiven(data, bufSize),
      [](UInt32 id, UInt32 total, UInt32* at, UInt32* bytes, UInt8* block) {
        return QLSetCustomizeData(id, total, at, bytes, block, nullptr, nullptr);
      },
      &P::PTP_SetCustomizeData, QLUSBSetCustomizeData_Cmd, customizeID, fileSize, offset, bufSize, data);
}

SInt32 APIReleaseControlol(UInt32 code, void* param, UInt32 paramSize, void* retParam, UInt32 retParamSize) {
  // ReleaseControlArgsFit compares both buffers with what the code sends and writes before
  // anything goes out, so a short buffer answers kQLBadArgument.
  return RouteOperation(ReleaseControlArgsFit(code, param, paramSize, retParam, retParamSize), QLReleaseControlol,
                        &P::PTP_ReleaseControlol, QLUSBReleaseControl_Cmd, code, param, paramSize, retParam,
                        retParamSize);
}

SInt32 APITransferViewFinderData(UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset) {
  // outFile and offset are required alongside the block, since a frame is taken over several calls
  // that advance offset.
  return RouteOperation(Given(outFile, offset) && BlockGiven(data, size), QLTransferViewFinderData,
                        &P::PTP_TransferViewFinderData, QLUSBTransferViewFinderData_Cmd, data, size, outFile, offset);
}

SInt32 APITransferReleasedData(UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size, SInt32* outFile,
                               SInt32* offset) {
  // kind and sequenceID name the captured image and pass unchecked to every protocol.
  return RouteOperation(Given(outFile, offset) && BlockGiven(data, size), QLTransferReleasedData,
                        &P::PTP_TransferReleasedData, QLUSBTransferReleasedData_Cmd, kind, sequenceID, data, size,
                        outFile, offset);
}

SInt32 APIGetFile(const char* fileName, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset) {
  return GetFileOrHeader(fileName, data, size, outFile, offset, kGetWholeFile);
}

SInt32 APIGetFileHeader(const char* fileName, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset) {
  return GetFileOrHeader(fileName, data, size, outFile, offset, kGetFileHeader);
}

SInt32 APIPutFile(char* fileName, const UInt8* data, UInt32 mode, SInt32 offset, SInt32* size, SInt32 fileSize) {
  // Only the PTP entry point receives fileSize and a writable fileName; the serial and compact
  // wrappers drop the last argument.
  return RouteOperation(
      Given(fileName) && BlockGiven(data, size),
      [](const char* name, const UInt8* block, UInt32 how, SInt32 at, SInt32* bytes, SInt32) {
        // const_cast only matches the serial stub's parameter type.
        return QLPutFile(name, const_cast<UInt8*>(block), how, at, bytes);
      },
      &P::PTP_PutFile,
      [](const char* name, const UInt8* block, UInt32 how, SInt32 at, SInt32* bytes, SInt32) {
        return QLUSBPutFile_Cmd(name, block, how, at, bytes);
      },
      fileName, data, mode, offset, size, fileSize);
}

SInt32 APIGetFileSize(const char* fileName, SInt32* outSize) {
  // Both the name and the output word are required.
  return RouteOperation(Given(fileName, outSize), QLGetFileSize, &P::PTP_GetFileSize, QLUSBGetFileSize_Cmd, fileName,
                        outSize);
}

SInt32 APISetFileAttributes(const char* fileName, UInt32 attributes) {
  return RouteOperation(Given(fileName), QLSetFileAttributes, &P::PTP_SetFileAttributes, QLUSBSetFileAttributes_Cmd,
                        fileName, attributes);
}

SInt32 APISetFileTimes(const char* fileName, UInt32 dateTime) {
  return RouteOperation(Given(fileName), QLSetFileTimes, &P::PTP_SetFileTime, QLUSBSetFileTimes_Cmd, fileName,
                        dateTime);
}

SInt32 APICreateDirectory(const char* dirName) {
  return RouteOperation(Given(dirName), QLCreateDirectory, kCompactOnly, QLUSBCreateDirectory_Cmd, dirName);
}

SInt32 APIRemoveDirectory(const char* dirName) {
  return RouteOperation(Given(dirName), QLRemoveDirectory, &P::PTP_RemoveDirectory, QLUSBRemoveDirectory_Cmd, dirName);
}

SInt32 APIDeleteFiles(const char* fileName) {
  return RouteOperation(Given(fileName), QLDeleteFiles, &P::PTP_DeleteFile, QLUSBDeleteFiles_Cmd, fileName);
}

SInt32 APICollectDirEntries(const char* path, UInt8 depth, void* entryInfo, SInt32* num, UInt8* last) {
  // num serves both as a required pointer and as the block's count for BlockGiven.
  return RouteOperation(Given(path, num, last) && BlockGiven(entryInfo, num), QLCollectDirEntries,
                        &P::PTP_CollectDirEntries, QLUSBCollectDirEntries_Cmd, path, depth, entryInfo, num, last);
}

SInt32 APIGetDriveFreeSpace(const char* drvName, UInt32* ttl, UInt32* free) {
  SInt32 status = RouteOperation(Given(drvName, ttl, free), QLGetDriveFreeSpace, &P::PTP_GetDriveFreeSpace,
                                 QLUSBGetDriveFreeSpace_Cmd, drvName, ttl, free);
  // After either protocol: a PTP camera never announces kilobytes, and the
  // function map was cleared at the open.
  if (status == 0) CheckSupportUnitWithKiloByte(ttl, free);
  return status;
}

SInt32 APIGetLogicalDriveString(char* outDrvName, UInt32 capacity) {
  // A capacity of at least 2 leaves room for the two zero bytes that end the list; the serial stub
  // drops capacity.
  return RouteOperation(
      Given(outDrvName) && capacity >= kMinDriveStringBytes,
      [](char* names, UInt32) { return QLGetLogicalDriveString(names); }, &P::PTP_GetLogicalDriveString,
      QLUSBGetLogicalDriveString_Cmd, outDrvName, capacity);
}

SInt32 APIOpenFile(const char* fullpathFilename, UInt32* fileHandle) {
  // No PTP entry point: the compact command runs whatever the camera type.
  return RouteWithoutTypeTest(Given(fullpathFilename, fileHandle), QLOpenFile, QLUSBOpenFile_Cmd, fullpathFilename,
                              fileHandle);
}

SInt32 APICloseFile(UInt32 fileHandle) {
  // The handle is a value, so only the session test applies.
  return RouteWithoutTypeTest(true, QLCloseFile, QLUSBCloseFile_Cmd, fileHandle);
}

SInt32 APISeekFile(UInt32 fileHandle, UInt32 offset, UInt32 from) {
  return RouteWithoutTypeTest(true, QLSeekFile, QLUSBSeekFile_Cmd, fileHandle, offset, from);
}

SInt32 APIReadFile(UInt32 fileHandle, UInt8* data, UInt32* sizeAtOnce, UInt32* readSize, UInt32* offset) {
  // sizeAtOnce pairs with data as the block; readSize and offset are required outputs.
  return RouteWithoutTypeTest(Given(readSize, offset) && BlockGiven(data, sizeAtOnce), QLReadFile, QLUSBReadFile_Cmd,
                              fileHandle, data, sizeAtOnce, readSize, offset);
}

SInt32 APIGetFileStop() {
  // With a session open on a camera that cannot cancel, the call answers 0 with nothing sent;
  // without a session it falls through and the routing answers kQLNoConnection.
  if (gQLOpenFlag && !gSuportCancel) return 0;
  return RouteWithoutTypeTest(true, QLGetFileStop, QLUSBGetFileStop_Cmd);
}

}  // namespace camlink
