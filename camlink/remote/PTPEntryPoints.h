// The PTP link as the remote-API layer sees it: the entry points through
// which a session with a PTP camera is started and ended and every operation
// of the dispatch table reaches the PTP camera.
//
// The PTP link sits above this area and uses its records (the query, the
// clock, the function information); it installs its entry points here, so
// the remote-API layer never names the link. Until a link is installed every
// entry is empty: an empty operation answers kQLNotSupported without any
// exchange, the link's start-up answers 0, there is no PTP interface (so no
// PTP camera opens), and the shut-down, the end and the abandoning of a
// transfer do nothing.
#pragma once

#include "IOKit/usb/IOUSBLib.h"
#include "MacTypes.h"
#include "Threads.h"
#include "remote/APIRecords.h"
#include "remote/CameraInfo.h"

namespace camlink {

// StorageInfo's AccessCapability of a store that is read-only and whose
// objects cannot be deleted.
constexpr UInt16 kPTPAccessReadOnlyNoDeletion = 1;

// Each entry is named after the link's function that fills it and takes the
// arguments of the remote-API operation it serves, in the same order. The
// arguments have been checked (session open, required pointers given,
// capacities large enough) before an operation entry is called.
struct PTPEntryPoints {
  // ---- The session
  // At library start-up and end.
  SInt32 (*PTP_Initialize)();
  void (*PTP_Terminate)();
  // The PTP camera's interface once the device task has opened it; NULL when
  // there is none.
  IOUSBInterfaceInterface183** (*PTP_GetInterfaceHdle)();
  // Starts the PTP session; 0 on success.
  SInt32 (*PTP_WakeUp)();
  // Ends a session whose wake-up succeeded: 0, or why the camera did not
  // close its session.
  SInt32 (*PTP_ShutDown)();
  // Reads the StorageInfo of the drive; 0 with its AccessCapability in
  // *accessCapability, or the failure.
  SInt32 (*PTP_GetStrageInfo)(const char* driveStr, UInt16* accessCapability);
  // Drops the transfer in progress (a download, a listing, a captured image
  // or viewfinder frame), so that the next call of any kind starts afresh.
  void (*PTP_AbandonTransfer)();

  // ---- The operations
  SInt32 (*PTP_USBNotificationCk)();
  // capacity: the bytes at outInfo, the owner name included.
  SInt32 (*PTP_Query)(QLQueryInfo* outInfo, UInt32 capacity);
  SInt32 (*PTP_GetCameraTime)(QLTimeInfo* outInfo);
  SInt32 (*PTP_SetCameraTime)(const QLTimeInfo* inInfo);
  SInt32 (*PTP_SetOwnerName)(const char* name);
  SInt32 (*PTP_GetFileNamePrefix)(void* outInfo);
  SInt32 (*PTP_SetFileNamePrefix)(const void* inInfo);
  SInt32 (*PTP_GetBuzzerSetting)(UInt32* OnOff);
  SInt32 (*PTP_SetBuzzerSetting)(UInt32 OnOff);
  SInt32 (*PTP_GetCurrentBatteryStatus)(UInt32* status);
  // progress is called with a FormatProgParam_X*, on the caller's thread.
  SInt32 (*PTP_FormatDisk)(const char* label, const char* volName, ThreadEntryUPP progress, UInt32 contH);
  SInt32 (*PTP_GetCameraFunctionInfo)(FUNCTION_INFO* funcInfo);
  SInt32 (*PTP_ExitPlayBackMode)();
  SInt32 (*PTP_GetCustomizeSpec)(qlCustomizeSpec* customizeSpec);
  SInt32 (*PTP_GetCustomizeItemInfo)(qlCustomItemSpec* itemListPtr);
  SInt32 (*PTP_GetCustomizeData)(UInt32 customaizeID, UInt32* lengthAtOnce, UInt32* length, UInt8* data,
                                 UInt32* offset);
  SInt32 (*PTP_SetCustomizeData)(UInt32 customizeID, UInt32 fileSize, UInt32* offset, UInt32* bufSize, UInt8* data);
  SInt32 (*PTP_ReleaseControlol)(UInt32 code, void* param, UInt32 paramSize, void* retParam, UInt32 retParamSize);
  SInt32 (*PTP_TransferViewFinderData)(UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset);
  SInt32 (*PTP_TransferReleasedData)(UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size, SInt32* outFile,
                                     SInt32* offset);
  // fileOrHeader: 0 the whole file, 1 its header part.
  SInt32 (*PTP_GetFile)(const char* fileName, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset,
                        UInt32 fileOrHeader);
  // fileName receives the camera's path of the uploaded object (at most 255
  // characters and a zero) once its last block is accepted.
  SInt32 (*PTP_PutFile)(char* fileName, const UInt8* data, UInt32 mode, SInt32 offset, SInt32* size, SInt32 fileSize);
  // Ends an upload whose last block never came: its object is deleted.
  void (*PTP_AbandonUpload)();
  SInt32 (*PTP_GetFileSize)(const char* fileName, SInt32* outSize);
  SInt32 (*PTP_SetFileAttributes)(const char* fileName, UInt32 attributes);
  SInt32 (*PTP_SetFileTime)(const char* fileName, UInt32 dateTime);
  SInt32 (*PTP_RemoveDirectory)(const char* dirName);
  SInt32 (*PTP_DeleteFile)(const char* fileName);
  SInt32 (*PTP_CollectDirEntries)(const char* path, UInt8 depth, void* entryInfo, SInt32* num, UInt8* last);
  SInt32 (*PTP_GetDriveFreeSpace)(const char* drvName, UInt32* ttl, UInt32* free);
  // capacity: the bytes at outDrvName, at least 2.
  SInt32 (*PTP_GetLogicalDriveString)(char* outDrvName, UInt32 capacity);
};

// Installs the link whose entry points the remote-API layer calls from now
// on; NULL puts the empty table back. The entries must stay valid while
// installed; install while no session is open.
void InstallPTPEntryPoints(const PTPEntryPoints* entries);
// The installed entry points, or the empty table.
const PTPEntryPoints& PTPEntries();

}  // namespace camlink
