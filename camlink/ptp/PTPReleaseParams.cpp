// Release-control codes 7, 10, 18 and 19: the host's release-parameter
// records read from and written to the camera's vendor properties, field by
// field (PTPReleaseParamTable.h).
#include <cstring>

#include "ReleaseControlRecords.h"
#include "ptp/PTPDeviceProps.h"
#include "ptp/PTPReleaseControl.h"
#include "ptp/PTPReleaseParamTable.h"

namespace camlink {
namespace {

constexpr UInt32 kCodeSetReleaseParams = 7;
constexpr UInt32 kCodeGetReleaseParams = 10;
constexpr UInt32 kExtRecordMarker = 0xFFFFFFFF;

// The records as last read: writes send only the fields that differ. Host's
// thread only.
REMOTE_RELEASE_PARAMS gReleaseParams{};
EXT_RELEASE_PARAM gExtReleasePrams{};
UInt8 gVXRCompQuality = 0;

struct RecordOfCode {
  std::span<const ReleaseParamField> fields;
  void* copy;
  UInt32 bytes;
};

RecordOfCode RecordOf(UInt32 code) {
  if (code == kCodeSetReleaseParams || code == kCodeGetReleaseParams)
    return {ReleaseParamsFields(), &gReleaseParams, sizeof gReleaseParams};
  return {ExtReleaseParamsFields(), &gExtReleasePrams, sizeof gExtReleasePrams};
}

}  // namespace

SInt32 APIReleaseControl_GetReleaseParamsPTP(PTPDataBlock* ptpBlockPtr, UInt32 code, const void*, UInt32,
                                             void* retParam, UInt32) {
  if (!ptpBlockPtr || !retParam) return -1;
  RecordOfCode rec = RecordOf(code);
  UInt8 record[sizeof(REMOTE_RELEASE_PARAMS)] = {};
  if (rec.copy == &gExtReleasePrams) {
    std::memcpy(record + offsetof(EXT_RELEASE_PARAM, sizeOfThis), &kExtRecordMarker, sizeof kExtRecordMarker);
    std::memcpy(record + offsetof(EXT_RELEASE_PARAM, version), &kExtRecordMarker, sizeof kExtRecordMarker);
  }
  for (const ReleaseParamField& field : rec.fields) {
    UInt32 value = 0;
    bool readOK = field.read != ReleaseFieldRead::kFixed && ReadNumericProp(ptpBlockPtr, field.propCode, &value) == 0;
    StoreReleaseField(field, record, readOK, value);
  }
  std::memcpy(rec.copy, record, rec.bytes);
  std::memcpy(retParam, record, rec.bytes);
  if (code == kCodeGetReleaseParams) gVXRCompQuality = gReleaseParams.CompQuality;
  return 0;
}

SInt32 APIReleaseControl_SetReleaseParamsPTP(PTPDataBlock* ptpBlockPtr, UInt32 code, const void* param, UInt32) {
  if (!ptpBlockPtr || !param) return 0;
  RecordOfCode rec = RecordOf(code);
  for (const ReleaseParamField& field : rec.fields) {
    if (field.write == ReleaseFieldWrite::kNever) continue;
    if (ReleaseFieldValue(field, param) == ReleaseFieldValue(field, rec.copy)) continue;
    // A refusal or a camera error leaves the field as the camera has it; the
    // host reads the record back to see what was taken.
    WriteNumericProp(ptpBlockPtr, field.propCode, field.writeType, ReleaseFieldWriteValue(field, param));
  }
  return 0;
}

void ClearReleaseParamCopies() {
  gReleaseParams = {};
  gExtReleasePrams = {};
  gVXRCompQuality = 0;
}

UInt8 VXRCompQuality() { return gVXRCompQuality; }

}  // namespace camlink
