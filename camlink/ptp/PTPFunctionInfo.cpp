/*
 * Builds a PTP camera's FUNCTION_INFO record from the DeviceInfo operation and event lists, the
 * cached property descriptors and a few property reads. APIGetCameraFunctionInfoPTP drives the
 * work in this order: model ID, model name, image sizes, thumbnail frame, then the event map and
 * then the function map. A failure in either map stops it before the record's size is written.
 * SetRemoteAPIVersion separately sets the context's RemoteAPIVer from the same operation list, and
 * FillFunctionInfoEntries exposes the record builder as an entry point that runs on the PTP
 * context.
 */
#include "ptp/PTPFunctionInfo.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "ptp/PTPDeviceProps.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPEventConversion.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPOperations.h"
#include "ptp/PTPSession.h"
#include "ptp/PTPSupportLists.h"

namespace camlink {
namespace {

constexpr UInt16 kPropModelSpecificID = 0xD049;  // UINT32
constexpr UInt16 kPropImageTypes = 0xD02C;       // AUINT32, enumeration of 7-word arrays
constexpr UInt16 kPropThumbnailFrame = 0xD02D;   // AUINT32: count, bottom, left, right, top
constexpr UInt16 kPropZoomStart = 0xD03D;        // UINT16
constexpr UInt16 kPropSwitch41 = 0xD046;         // UINT16
constexpr UInt16 kPropSwitch40 = 0xD047;         // UINT16
constexpr UInt16 kPropZoom = 0xD02A;
constexpr UInt16 kPropReleaseParams = 0xD006;
constexpr UInt16 kPropCaptureEvent = 0xD036;
constexpr UInt16 kPropFlag18 = 0xD044;
constexpr UInt16 kEventCaptureComplete = 0xC006;

// Bit 31 marks an entry as supported. The two flagged forms add bit 30 or bit 29 on top of it.
constexpr UInt32 kSupported = 0x80000000;
constexpr UInt32 kSupportedFlag30 = 0xC0000000;
constexpr UInt32 kSupportedFlag29 = 0xA0000000;
constexpr UInt32 kEventSupported = 0x80000000;

constexpr UInt32 kThumbnailFrameWords = 5;

// The remote-capture operations: all of them must be listed.
constexpr UInt16 kRemoteCaptureOps[] = {
    kPTPOpInitiateCapture, kPTPOpSetDevicePropValue, kPTPOpGetDevicePropValue,     kPTPOpGetStorageInfo,
    kPTPOpGetObject,       kPTPOpGetThumb,           kPTPOpInitiateReleaseControl, kPTPOpTerminateReleaseControl};
// Bits ORed into RemoteAPIVer on top of kRemoteAPIVersionHasFunctionInfo.
constexpr UInt32 kAPIVersionRemoteCapture = 0x00010000;
constexpr UInt32 kAPIVersionFormat = 0x00040000;

// Words of one 0xD02C value: count, main height, width, format, then the
// sub image's.
constexpr UInt32 kImageTypeMainHeight = 1;
constexpr UInt32 kImageTypeMainWidth = 2;
constexpr UInt32 kImageTypeMainFormat = 3;

// Flags of the remote-capture entry.
constexpr UInt32 kCaptureZoomStart = 0x00100000;
constexpr UInt32 kCaptureZoom = 0x40000000;
constexpr UInt32 kCaptureParamsSettable = 0x20000000;
constexpr UInt32 kCaptureNoCaptureEventProp = 0x00080000;
constexpr UInt32 kCaptureFlag18 = 0x00040000;
constexpr UInt32 kCaptureViewFinder = 0x10000000;
constexpr UInt32 kCaptureFocusLock = 0x00020000;
constexpr UInt16 kZoomStartNone = 0x00FF;

// As with std::all_of, an empty list counts as listed.
bool AllListed(const PTPDataBlock* ptp, std::initializer_list<UInt16> codes) {
  return std::all_of(codes.begin(), codes.end(), [ptp](UInt16 code) { return OperationListed(ptp, code); });
}

bool RemoteCaptureListed(const PTPDataBlock* ptp) {
  return std::all_of(std::begin(kRemoteCaptureOps), std::end(kRemoteCaptureOps),
                     [ptp](UInt16 code) { return OperationListed(ptp, code); });
}

// A missing event array reads as "not listed", the same as an absent code.
bool EventListed(const PTPDataBlock* ptp, UInt16 event) {
  const EventsCodeArrayBlock& events = ptp->devInfo.eventCodeVec;
  for (UInt32 i = 0; events.addr && i < events.NumElements; ++i) {
    if (events.addr[i] == event) return true;
  }
  return false;
}

// A property's value, or 0 when it cannot be read.
UInt32 ValueOrZero(PTPDataBlock* ptp, UInt16 propCode) {
  // Returns 0 for a failed read, the same as a read value of 0, so the caller cannot tell the two
  // apart.
  UInt32 value = 0;
  return ReadNumericProp(ptp, propCode, &value) == 0 ? value : 0;
}

// The entry of a function switch: flag 30 for one value, flag 29 for the
// other, else 0.
UInt32 SwitchEntry(PTPDataBlock* ptp, UInt16 propCode, UInt32 flag30Value, UInt32 flag29Value) {
  // For example, 0xD047 reading 2 gives 0xA0000000, reading 1 gives 0xC0000000, and reading 3 or
  // failing to read gives 0.
  UInt32 value = 0;
  if (ReadNumericProp(ptp, propCode, &value) != 0) return 0;
  if (value == flag30Value) return kSupportedFlag30;
  if (value == flag29Value) return kSupportedFlag29;
  return 0;
}

UInt32 RemoteCaptureEntry(PTPDataBlock* ptp) {
  // The entry always starts with kSupported, and each capability found ORs in one more bit.
  UInt32 entry = kSupported;
  UInt32 zoomStart = 0;
  // The zoom-start bit needs a readable value other than kZoomStartNone.
  if (ReadNumericProp(ptp, kPropZoomStart, &zoomStart) == 0 && zoomStart != kZoomStartNone) entry |= kCaptureZoomStart;
  const PTPDevicePropDescBlock* zoom = CachedPropDesc(ptp, kPropZoom);
  if (zoom && zoom->Form.Range.StepSize != 0) entry |= kCaptureZoom;
  const PTPDevicePropDescBlock* params = CachedPropDesc(ptp, kPropReleaseParams);
  if (params && params->GetSet == 1) entry |= kCaptureParamsSettable;
  // This bit is set only when the camera has no descriptor for 0xD036 but does list the
  // capture-complete event.
  if (!CachedPropDesc(ptp, kPropCaptureEvent) && EventListed(ptp, kEventCaptureComplete)) {
    entry |= kCaptureNoCaptureEventProp;
  }
  if (CachedPropDesc(ptp, kPropFlag18)) entry |= kCaptureFlag18;
  if (OperationListed(ptp, kPTPOpRC_InitiateViewFinder)) entry |= kCaptureViewFinder;
  if (OperationListed(ptp, kPTPOpRC_FocusLock)) entry |= kCaptureFocusLock;
  return entry;
}

// The image sizes the camera can shoot, from the 0xD02C enumeration.
void FillImageSizes(const PTPDataBlock* ptp, SUPPORT_SIZE& sizes) {
  // Only an enumeration descriptor yields sizes. Any other form sets validNumOfSize to 0, and a
  // missing descriptor leaves the record untouched. The count is capped at kFileKindItemCount, and
  // word 0 of each value (its count) is skipped.
  const PTPDevicePropDescBlock* desc = CachedPropDesc(ptp, kPropImageTypes);
  if (!desc) return;
  UInt32 values = desc->FormFlag == kPTPFormEnum ? desc->Form.Enum.NumberofValues : 0;
  values = std::min(values, kFileKindItemCount);
  sizes.validNumOfSize = values;
  const PTPEnumVal* value = PTPPropDescValues(desc);
  for (UInt32 k = 0; k < values; ++k) {
    sizes.kindOfFileItem[k].height = value[k].SupportedArray[kImageTypeMainHeight];
    sizes.kindOfFileItem[k].width = value[k].SupportedArray[kImageTypeMainWidth];
    sizes.kindOfFileItem[k].format = value[k].SupportedArray[kImageTypeMainFormat];
  }
}

// The frame keeps its previous contents when the read fails. Word 0 is the count; words 1 to 4 are
// copied in the order bottom, left, right, top.
void FillThumbnailFrame(PTPDataBlock* ptp, TUMBNAIL_FRAME& frame) {
  UInt32 words[kThumbnailFrameWords] = {};
  PTPDevicePropValueBlock block{};
  block.DataType = kPTPTypeAUINT32;
  block.Value.DevicePropertyValue_AUInt32 = {kThumbnailFrameWords, words};
  if (GetDevicePropValueProcess(ptp, &block, kPropThumbnailFrame) != 0) return;
  frame = TUMBNAIL_FRAME{words[1], words[2], words[3], words[4]};
}

}  // namespace

SInt32 SetRemoteAPIVersion(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  // The function-info bit is always set, even when neither optional operation set is listed.
  UInt32 version = kRemoteAPIVersionHasFunctionInfo;
  if (RemoteCaptureListed(ptpBlockPtr)) version |= kAPIVersionRemoteCapture;
  if (OperationListed(ptpBlockPtr, kPTPOpFormatStore)) version |= kAPIVersionFormat;
  ptpBlockPtr->RemoteAPIVer = version;
  return 0;
}

SInt32 SetQLEventMap(PTPDataBlock* ptpBlockPtr, EVENT_MAP* supportrdEvents) {
  if (!ptpBlockPtr || !supportrdEvents) return kPTPBadArgument;
  const EventsCodeArrayBlock& events = ptpBlockPtr->devInfo.eventCodeVec;
  if (!events.addr || events.NumElements == 0) return kPTPBadArgument;
  // numOfItems is set to the full capacity whatever the camera lists. Slots of events that do not
  // map keep what they held, and events whose index falls outside the map are skipped.
  supportrdEvents->numOfItems = kEventMapCapacity;
  for (UInt32 i = 0; i < events.NumElements; ++i) {
    UInt32 index = 0, value = 0;
    if (PTPEventCodeToQLEventMapIdx(events.addr[i], &index, &value) != 0 || index >= kEventMapCapacity) continue;
    supportrdEvents->eventMap[index] = value | kEventSupported;
  }
  return 0;
}

SInt32 SetQLFunctionMap(PTPDataBlock* ptpBlockPtr, FUNCTION_MAP* map) {
  if (!ptpBlockPtr || !map) return kPTPBadArgument;
  // The entry indices below are fixed positions in the function map, and several operations can
  // feed one entry.
  PTPDataBlock* ptp = ptpBlockPtr;
  // Built aside: the record's words are not aligned.
  UInt32 entry[kFunctionMapCapacity] = {};
  // The properties are read in this order: 0xD02E, 0xD02F, 0xD047, 0xD046, 0xD03D.
  if (AllListed(ptp, {kPTPOpGetObjectInfoEx, kPTPOpGetPartialObjectEx, kPTPOpGetPartialObjectInfo}))
    entry[0] = kSupportedFlag30 | ValueOrZero(ptp, kPropRecMaxSize);
  // Entry 1 carries the send block size from kPropSendMaxSize in its low bits, alongside the
  // supported bit.
  if (AllListed(ptp, {kPTPOpSendObjectInfo, kPTPOpSendPartialObject}))
    entry[1] = kSupported | ValueOrZero(ptp, kPropSendMaxSize);
  if (AllListed(ptp, {kPTPOpSendObjectInfo, kPTPOpSendObject})) entry[4] = kSupported;
  if (AllListed(ptp, {kPTPOpSendObjectInfo})) entry[2] = kSupported;
  if (AllListed(ptp, {kPTPOpSetObjectProtection, kPTPOpSetObjectArchive})) entry[3] = kSupported;
  if (AllListed(ptp, {kPTPOpDeleteObject})) entry[5] = entry[6] = kSupported;
  if (AllListed(ptp, {kPTPOpGetObjectHandles, kPTPOpGetObjectInfo})) entry[7] = kSupported;
  if (AllListed(ptp, {kPTPOpGetStorageInfo})) entry[8] = kSupported;
  if (AllListed(ptp, {kPTPOpGetStorageInfo, kPTPOpGetStorageIDs})) entry[9] = kSupported;
  if (AllListed(ptp, {kPTPOpGetDeviceInfo, kPTPOpGetDevicePropValue})) entry[10] = kSupported;
  if (AllListed(ptp, {kPTPOpKeepDeviceOn})) entry[11] = kSupported;
  // The single GetDevicePropValue operation marks four entries, and SetDevicePropValue marks the
  // four below.
  if (AllListed(ptp, {kPTPOpGetDevicePropValue})) entry[12] = entry[15] = entry[17] = entry[19] = kSupported;
  if (AllListed(ptp, {kPTPOpSetDevicePropValue})) entry[13] = entry[16] = entry[18] = entry[14] = kSupported;
  if (AllListed(ptp, {kPTPOpFormatStore})) entry[20] = kSupported;
  if (AllListed(ptp, {kPTPOpTerminatePlayBackMode})) entry[28] = kSupported;
  const UInt16 customizeOps[] = {kPTPOpGetCustomizeSpec, kPTPOpGetCustomizeItemInfo, kPTPOpGetCustomizeData,
                                 kPTPOpSetCustomizeData};
  // The four customize operations fill entries 34 to 37, one entry each, independently of one
  // another.
  for (UInt32 k = 0; k < 4; ++k) {
    if (OperationListed(ptp, customizeOps[k])) entry[34 + k] = kSupported;
  }
  // Entries 40 and 41 are always written, and are 0 when the switch cannot be read or holds
  // neither value.
  entry[40] = SwitchEntry(ptp, kPropSwitch40, 1, 2);
  entry[41] = SwitchEntry(ptp, kPropSwitch41, 0x0100, 0x0101);
  // Entry 26 needs all eight remote-capture operations; otherwise it stays 0.
  if (RemoteCaptureListed(ptp)) entry[26] = RemoteCaptureEntry(ptp);
  map->numOfItems = kFunctionMapCapacity;
  // The whole aligned array is copied in one step because the record's words are not aligned.
  std::memcpy(map->functionMap, entry, sizeof entry);
  return 0;
}

SInt32 APIGetCameraFunctionInfoPTP(PTPDataBlock* ptpBlockPtr, FUNCTION_INFO* funcInfo) {
  if (!ptpBlockPtr || !funcInfo) return kPTPBadArgument;
  UInt32 modelID = 0;
  // An unreadable model ID leaves modelSpecificID as it was.
  if (ReadNumericProp(ptpBlockPtr, kPropModelSpecificID, &modelID) == 0) funcInfo->modelSpecificID = modelID;
  const char* model = ptpBlockPtr->devInfo.model;
  // strnlen is bounded by the source array, so a name without a terminator is still bounded, and
  // the copy leaves room for the terminator written below.
  size_t modelChars = std::min(strnlen(model, sizeof ptpBlockPtr->devInfo.model), sizeof funcInfo->modelName - 1);
  std::memcpy(funcInfo->modelName, model, modelChars);
  funcInfo->modelName[modelChars] = 0;
  FillImageSizes(ptpBlockPtr, funcInfo->supportFileSize);
  FillThumbnailFrame(ptpBlockPtr, funcInfo->supportThumbnailFrame);
  SInt32 status = SetQLEventMap(ptpBlockPtr, &funcInfo->supportrdEvents);
  if (status != 0) return status;
  status = SetQLFunctionMap(ptpBlockPtr, &funcInfo->supportedFunctions);
  if (status != 0) return status;
  // The size is set only after both maps have succeeded.
  funcInfo->totalSizeOfThisStructure = kFunctionInfoBytes;
  return 0;
}

void FillFunctionInfoEntries(PTPEntryPoints& entries) {
  entries.PTP_GetCameraFunctionInfo = [](FUNCTION_INFO* funcInfo) {
    // A null record returns kPTPTransportError without entering the context.
    return funcInfo ? OnPTPContext(APIGetCameraFunctionInfoPTP, funcInfo) : SInt32(kPTPTransportError);
  };
}

}  // namespace camlink
