// How the host's release-parameter records map onto the camera's vendor
// properties: for each field of REMOTE_RELEASE_PARAMS and EXT_RELEASE_PARAM,
// its property, how a read value lands in the field (and what the field holds
// when the read fails) and in which data type the field is written. Pure
// tables and conversions; PTPReleaseParams.cpp runs the exchanges.
#pragma once

#include <span>

#include "MacTypes.h"
#include "ptp/PTPDatasets.h"

namespace camlink {

// How a property's value becomes the field.
enum class ReleaseFieldRead : UInt8 {
  kByte,      // the property's single byte
  kHighByte,  // the high-order byte of the property's 16-bit value
  kValue,     // the property's 16-bit value
  kFixed,     // no property: the field always holds its failure value
};

// How the field is written to its property.
enum class ReleaseFieldWrite : UInt8 {
  kAsIs,     // the whole field in writeType
  kLowByte,  // the field's low-order byte in writeType (a UINT16 then has a zero high byte)
  kNever,
};

struct ReleaseParamField {
  UInt16 offset;  // of the field in its record
  UInt8 width;    // bytes of the field: 1 or 2
  UInt16 propCode;
  ReleaseFieldRead read;
  UInt16 failure;  // the field after a failed read (the fixed value for kFixed)
  ReleaseFieldWrite write;
  UInt16 writeType;
};

// The fields of REMOTE_RELEASE_PARAMS (control codes 7 and 10) and of
// EXT_RELEASE_PARAM (18 and 19) in table order; the extended record's
// sizeOfThis and version are not in the table.
std::span<const ReleaseParamField> ReleaseParamsFields();
std::span<const ReleaseParamField> ExtReleaseParamsFields();

// The field's value in a record.
UInt16 ReleaseFieldValue(const ReleaseParamField& field, const void* record);
// Stores a read result into the record: `value` is the property's value as
// read (the byte in its low bits for a single-byte property); `readOK` false
// stores the failure value.
void StoreReleaseField(const ReleaseParamField& field, void* record, bool readOK, UInt32 value);
// The value a field is written with (in the field's writeType).
UInt16 ReleaseFieldWriteValue(const ReleaseParamField& field, const void* record);

}  // namespace camlink
