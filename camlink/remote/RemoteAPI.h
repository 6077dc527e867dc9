// The remote-API layer: the one entry through which the library interface
// and the camera dialogs reach a camera on USB. It keeps the one session that
// can be open, opens and closes it (device task, interface, wake-up, query,
// function information), and hands every operation either to the compact
// camera's commands (QLUSB..._Cmd) or to the PTP link (remote/PTPEntryPoints.h)
// by the camera type the device watcher recorded.
//
// Every operation follows one rule: without an open session it answers
// kQLNoConnection and does nothing else; a missing required pointer or a
// buffer too small for what the operation writes answers kQLBadArgument with
// nothing sent; otherwise the camera type picks the protocol and the
// protocol's result is the operation's. Operations marked "compact only"
// answer kQLNotSupported for a PTP camera without any exchange; the file
// handle operations and APIGetFileStop use the compact commands whatever the
// type. Results are passed up unconverted (the library converts them with
// ConvertAPIError).
//
// Threads: the host's thread (or the dialog code on it); nothing here
// serialises calls.
#pragma once

#include <atomic>

#include "MacTypes.h"
#include "QLErrors.h"
#include "Threads.h"
#include "remote/APIRecords.h"
#include "remote/CameraInfo.h"
#include "usb/CompactTransport.h"

namespace camlink {

typedef UInt16 qlVolHWType;
constexpr qlVolHWType kHWTypeCameraDrive = 1;
constexpr qlVolHWType kHWTypeReadOnlyDrive = 5;

// What an open answers when no device task with an interface can be had:
// the low bits of the library's status for no connection with the camera,
// which its whole status (OpenRemoteAPIStatus) is.
constexpr SInt16 kOpenNoDeviceTask = 193;
constexpr SInt32 kOpenNoConnection = SInt32(kQLNoConnection);
// What an open answers when the camera left the bus while it opened: the low
// bits of kIOReturnNotResponding, as when it leaves during the wake-up.
constexpr SInt16 kOpenCameraLeft = 0x02ED;
// The wake-up result before a protocol's wake-up has run.
constexpr SInt16 kOpenNoWakeUp = -1;
// Ticks between two keep-alives on the serial link.
constexpr UInt32 kSerialKeepAliveTicks = 121;

// ---- Session state
extern std::atomic<Boolean> gQLOpenFlag;    // a session is open (the wake-up succeeded)
extern std::atomic<Boolean> gUSBFlag;       // the link is USB (1) or serial (0)
extern std::atomic<Boolean> gSuportCancel;  // the open camera can cancel a file read
extern std::atomic<UInt32> gKeepTick;       // tick of the last serial keep-alive

// ---- Life cycle
// Clears the session, allocates the camera-information buffer and the
// transfer buffers, clears the flags and starts the PTP link's context.
// 0, -108 when the camera-information buffer cannot be had, else the
// transport's failure.
SInt32 InitAPI();
void FreeAPI();

// ---- Session
// Opens the camera of selectProductID: the USB product ID in the low 16 bits,
// the location address (0: the first camera of the product) in the high 16.
// 0 with a session open; 193 without a device task or interface (also while
// a session is open); the wake-up's status; or the status of a failed query
// or function-information request (the session then stays open until
// CloseRemoteAPI_X). A camera that left the bus during any of these steps
// (a failure, and a camera asked for at its location no longer attached
// there) answers kOpenCameraLeft. A failure whose low 16 bits are 0 answers -1.
SInt16 OpenRemoteAPI_X(SInt32 selectProductID);
// The whole status of the last OpenRemoteAPI_X, whose answer is its low 16
// bits: the library's status of a busy camera (0x02000081) or of no
// connection (0x020000C1, for 193), a system status (a stalled pipe,
// kIOUSBPipeStalled; a camera that stopped answering,
// kIOUSBTransactionTimeout), kOpenCameraLeft; 0 after a successful open.
SInt32 OpenRemoteAPIStatus();
// Shuts a compact camera down or ends a PTP session, then clears the session
// and ends the device task, whether a session was open or not. The compact
// shut-down's status.
SInt16 CloseRemoteAPI_X();

Boolean GetOpenFalg();
Boolean GetUSBFlag();
void SetSuportCancel(Boolean suportCancel);
Boolean GetSuportCancel();
int GetgCameraType();

// ---- Notifications
void SetNotificationCallBack(qllNotificationCB_X* notifyProc, UInt32 refCon);
// Forgets the registration only when notifyProc is the registered procedure.
void NBKIT_SetUnregisterNotificationCallBack(qllNotificationCB_X* notifyProc, UInt32 refCon);

// ---- Keep-alive
// The camera's queued events go to the host, then (compact) a keep-alive.
SInt32 APIKeepDeviceOn();
// 0 without a session, else APIKeepDeviceOn cut to 16 bits (a failure whose
// low 16 bits are 0 gives -1).
SInt16 RemoteAPIKeepDevice();
// True while a compact camera's session is open and the camera has left the
// bus. The keep-alive goes out only when the camera asks for it, and a camera
// pulled out asks no more, so idle work looks here.
Boolean CompactCameraGone();

// ---- Other services
// kHWTypeReadOnlyDrive for a PTP drive whose store is read-only without
// deletion, else kHWTypeCameraDrive.
qlVolHWType GetHWType(const char* driveStr);
// The classic port-selection dialog; true when the user chose a port.
Boolean GetCameraPort(SInt16* outPort, SInt16* outBps, SInt16* locatAddr);
// After a file transfer: five beeps on a serial session, nothing on USB.
void InterfaceReadCheck();
// Drops the transfer in progress (a download, listing, handle read, captured
// image or viewfinder frame) of either protocol, so that the next call starts
// a new one instead of continuing it. For loops that end before a transfer's
// last block; safe without a session.
void APIAbandonTransfer();
// The same for a transfer the camera broke off, delivering nothing before
// the end it gave: the bytes it may still send were announced by no header,
// so the next command also resets and drains bulk in before its frame.
void APIAbandonBrokenTransfer();
// Ends an upload whose last block was never sent (its stream ended first):
// a PTP camera's object announced for it is deleted, so the camera keeps no
// part of a file and the next upload announces its own. Nothing on the
// other cameras, which hold the blocks sent under the file's name.
void APIAbandonUpload();

// ---- Operations
// capacity: the bytes at outInfo; at least sizeof(QLQueryInfo). The owner
// name gets at most QueryOwnerNameBytes(capacity) bytes with its terminator.
SInt32 APIQuery(QLQueryInfo* outInfo, UInt32 capacity);
SInt32 APIGetCameraTime(QLTimeInfo* outInfo);
SInt32 APISetCameraTime(const QLTimeInfo* inInfo);
SInt32 APISetOwnerName(const char* name);
SInt32 APIGetFileNamePrefix(void* outInfo);       // 12-byte prefix block
SInt32 APISetFileNamePrefix(const void* inInfo);  // 12-byte prefix block
SInt32 APIGetBuzzerSetting(UInt32* OnOff);
SInt32 APISetBuzzerSetting(UInt32 OnOff);
SInt32 APIGetCurrentBatteryStatus(UInt32* status);
// Compact only.
SInt32 APIGetCurrentAvail(void* outInfo);  // 16-byte availability block
SInt32 APIRefreshSystemEnviron();
SInt32 APIGetCameraBodyID(UInt32* bodyID);
SInt32 APISetUILock(UInt32 lockType);
SInt32 APIResetUILock();
SInt32 APISetDevelopParamSetting(UInt32 index, UInt32 valid, SInt32 enhance, SInt32 noiseLevel, SInt32 colorLevel,
                                 SInt32 contrast);
SInt32 APIGetDevelopParamSetting(UInt32 index, UInt32* valid, SInt32* enhance, SInt32* noiseLevel, SInt32* colorLevel,
                                 SInt32* contrast);
SInt32 APIEraseAll(ThreadEntryUPP progress, UInt32 cth, const char* path);
// Both protocols again.
SInt32 APIFormatDisk(const char* label, const char* volName, ThreadEntryUPP progress, UInt32 contH);
SInt32 APIGetCameraFunctionInfo(FUNCTION_INFO* funcInfo);
SInt32 APIExitPlayBackMode();
SInt32 APIGetCustomizeSpec(qlCustomizeSpec* customizeSpec);
SInt32 APIGetCustomizeItemInfo(qlCustomItemSpec* itemListPtr);
SInt32 APIGetCustomizeData(UInt32 customaizeID, UInt32* lengthAtOnce, UInt32* length, UInt8* data, UInt32* offset);
SInt32 APISetCustomizeData(UInt32 customizeID, UInt32 fileSize, UInt32* offset, UInt32* bufSize, UInt8* data);
// The buffers are checked against what code sends and writes
// (ReleaseControlArgsFit) before anything is sent.
SInt32 APIReleaseControlol(UInt32 code, void* param, UInt32 paramSize, void* retParam, UInt32 retParamSize);
SInt32 APITransferViewFinderData(UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset);
SInt32 APITransferReleasedData(UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size, SInt32* outFile,
                               SInt32* offset);
SInt32 APIGetFile(const char* fileName, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset);
SInt32 APIGetFileHeader(const char* fileName, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset);
// For a PTP camera, fileName (at least 256 bytes) receives the camera's path
// of the uploaded object once the last block is accepted.
SInt32 APIPutFile(char* fileName, const UInt8* data, UInt32 mode, SInt32 offset, SInt32* size, SInt32 fileSize);
SInt32 APIGetFileSize(const char* fileName, SInt32* outSize);
SInt32 APISetFileAttributes(const char* fileName, UInt32 attributes);
SInt32 APISetFileTimes(const char* fileName, UInt32 dateTime);
SInt32 APICreateDirectory(const char* dirName);  // compact only
SInt32 APIRemoveDirectory(const char* dirName);
SInt32 APIDeleteFiles(const char* fileName);
SInt32 APICollectDirEntries(const char* path, UInt8 depth, void* entryInfo, SInt32* num, UInt8* last);
// Sizes in bytes: a camera that counts kilobytes has both multiplied by 1024,
// saturating at 0xFFFFFFFF.
SInt32 APIGetDriveFreeSpace(const char* drvName, UInt32* ttl, UInt32* free);
// capacity: the bytes at outDrvName, at least 2; the list of names ends with
// two zero bytes within it.
SInt32 APIGetLogicalDriveString(char* outDrvName, UInt32 capacity);
// The compact commands whatever the camera type.
SInt32 APIOpenFile(const char* fullpathFilename, UInt32* fileHandle);
SInt32 APICloseFile(UInt32 fileHandle);
SInt32 APISeekFile(UInt32 fileHandle, UInt32 offset, UInt32 from);
SInt32 APIReadFile(UInt32 fileHandle, UInt8* data, UInt32* sizeAtOnce, UInt32* readSize, UInt32* offset);
// Stops a running file read: 0 and nothing sent when the camera cannot
// cancel (gSuportCancel 0).
SInt32 APIGetFileStop();

}  // namespace camlink
