// The release-control dispatcher and the bodies of the simple control codes.
#include "ptp/PTPReleaseControl.h"

#include <cstring>

#include "IOKit/IOReturn.h"
#include "IOKit/usb/USB.h"
#include "QLErrors.h"
#include "ReleaseControlRecords.h"
#include "ptp/PTPAllowedValueTables.h"
#include "ptp/PTPDeviceProps.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"

namespace camlink {
namespace {

constexpr UInt16 kPropTransferMode = 0xD029;
constexpr UInt16 kPropCameraOutput = 0xD036;
constexpr UInt32 kExtReleaseParamVersion = 0x00040000;
constexpr UInt16 kAccessReadOnly = 1;

void PutWord(void* retParam, UInt32 word) { std::memcpy(retParam, &word, sizeof word); }

// Reads a property (the value is not used: the read lets the camera settle
// the property before it is written), then writes it.
SInt32 ReadThenWrite(PTPDataBlock* ptpBlockPtr, UInt16 propCode, UInt16 dataType, UInt32 value) {
  UInt32 before = 0;
  ReadNumericProp(ptpBlockPtr, propCode, &before);
  return WriteNumericProp(ptpBlockPtr, propCode, dataType, value);
}

SInt32 SetTransferMode(PTPDataBlock* ptpBlockPtr, const void* param) {
  if (!ptpBlockPtr || !param) return -1;
  REMOTE_RELEASE_TRANSFER_MODE mode{};
  std::memcpy(&mode, param, sizeof mode);
  return ReadThenWrite(ptpBlockPtr, kPropTransferMode, kPTPTypeUINT16, mode.mode);
}

SInt32 SetSelectCameraOutput(PTPDataBlock* ptpBlockPtr, const void* param, UInt32 paramSize) {
  if (!ptpBlockPtr || !param || paramSize < 1) return -1;
  return ReadThenWrite(ptpBlockPtr, kPropCameraOutput, kPTPTypeUINT8, *static_cast<const UInt8*>(param));
}

SInt32 GetZoomPosition(PTPDataBlock* ptpBlockPtr, void* retParam) {
  if (!ptpBlockPtr || !retParam) return -1;
  UInt32 position = 0;
  SInt32 status = ReadNumericProp(ptpBlockPtr, kPropZoomPosition, &position);
  if (status != 0) return status;
  // Position and range maximum together; 0 when the camera describes no range
  // (also for an enumeration, so the host never reads its own stale value).
  const PTPDevicePropDescBlock* desc = CachedPropDesc(ptpBlockPtr, kPropZoomPosition);
  UInt32 word = 0;
  if (desc && desc->FormFlag == kPTPFormRange)
    word = ((position & 0xFFFF) << 16) | (desc->Form.Range.MaximunValue & 0xFFFF);
  PutWord(retParam, word);
  return 0;
}

SInt32 SetZoomPosition(PTPDataBlock* ptpBlockPtr, const void* param) {
  if (!ptpBlockPtr || !param) return -1;
  UInt32 word = 0;
  std::memcpy(&word, param, sizeof word);
  return WriteNumericProp(ptpBlockPtr, kPropZoomPosition, kPTPTypeUINT16, word & 0xFFFF);
}

SInt32 GetAvailableShot(PTPDataBlock* ptpBlockPtr, void* retParam) {
  if (!ptpBlockPtr || !retParam) return -1;
  StorageInfoDataSet info{};
  PTPStorageInfoBlock block{ptpBlockPtr->StorageID, &info};
  if (MappedStatus(GetStorageInfo(ptpBlockPtr, &block)) != 0 || info.accessCapability == kAccessReadOnly) return -1;
  PutWord(retParam, info.freeSpaceInImages);
  return 0;
}

SInt32 DoAeAfAwb(PTPDataBlock* ptpBlockPtr, const void* param) {
  if (!ptpBlockPtr || !param) return -1;
  PTPDoAeAfAwbBlock block{};
  std::memcpy(&block.ResetFlag, param, sizeof block.ResetFlag);
  return MappedStatus(RC_DoAeAfAwb(ptpBlockPtr, &block));
}

// A shutter whose answer never came says why, which the -1 of a failed
// exchange hides: the camera stopped answering (the time-out) or went away
// (no connection, as for a compact camera); either may have shot. Only the
// capture's own exchange is asked: a capture the camera refused answers the
// refusal, whatever became of the status read that followed it.
SInt32 ShutterAnswer(const PTPDataBlock* ptpBlockPtr, SInt16 result) {
  const SInt32 status = MappedStatus(result);
  if (status == 0 || result != kPTPBadArgument) return status;
  switch (PTPExchangeFault(ptpBlockPtr)) {
    case kIOUSBTransactionTimeout:
      return kIOUSBTransactionTimeout;
    case kIOReturnNoDevice:
      return kQLNoConnection;
    default:
      return status;
  }
}

// A focus lock or unlock, then the descriptors the camera reports changed.
SInt32 FocusThenRefresh(PTPDataBlock* ptpBlockPtr, SInt16 (*operation)(PTPDataBlock*)) {
  SInt32 status = MappedStatus(operation(ptpBlockPtr));
  return status == 0 ? RC_GetChangedReleasePramsListProcess(ptpBlockPtr) : status;
}

}  // namespace

SInt32 PTP_ReleaseControlol(UInt32 code, void* param, UInt32 paramSize, void* retParam, UInt32 retParamSize) {
  if (!PTPContextReady()) return kPTPNoBuffer;
  PTPDataBlock* ptp = &gPTPBlock;
  switch (code) {
    case 0:
      return MappedStatus(InitiateReleaseControl(ptp));
    case 1:
      return MappedStatus(TerminateReleaseControl(ptp));
    case 2:
      return MappedStatus(RC_InitiateViewFinder(ptp));
    case 3:
      return MappedStatus(RC_TerminateViewFinder(ptp));
    case 4:
      return ShutterAnswer(ptp, RC_Capture(ptp));
    case 7:
    case 19:
      return APIReleaseControl_SetReleaseParamsPTP(ptp, code, param, paramSize);
    case 9:
      return SetTransferMode(ptp, param);
    case 10:
    case 18:
      return APIReleaseControl_GetReleaseParamsPTP(ptp, code, param, paramSize, retParam, retParamSize);
    case 11:
      return GetZoomPosition(ptp, retParam);
    case 12:
      return SetZoomPosition(ptp, param);
    case 13:
      return GetAvailableShot(ptp, retParam);
    case 14:
    case 15:
      return kPTPReleaseNoBody;
    case 16:
      if (!retParam) return -1;
      PutWord(retParam, sizeof(EXT_RELEASE_PARAM));
      return 0;
    case 17:
      if (!retParam) return -1;
      PutWord(retParam, kExtReleaseParamVersion);
      return 0;
    case 20:
      return SetSelectCameraOutput(ptp, param, paramSize);
    case 21:
      return DoAeAfAwb(ptp, param);
    case 22:
      return FocusThenRefresh(ptp, RC_FocusLock);
    case 23:
      return FocusThenRefresh(ptp, RC_FocusUnlock);
    case 26:
      return MappedStatus(RC_AskAboutPcEvf(ptp));
    case 27:
      return APIReleaseControl_GetSizeOfAvailableValueOfPalamPTP(ptp, param, paramSize, retParam, retParamSize);
    case 28:
      return APIReleaseControl_GetEnumAvailableValueOfPalamPTP(ptp, retParam, retParamSize);
    case 29:
      return APIReleaseControl_GetImageDataSizePTP(ptp, param, paramSize, retParam, retParamSize);
    default:
      return SInt32(kQLNotSupported);
  }
}

}  // namespace camlink
