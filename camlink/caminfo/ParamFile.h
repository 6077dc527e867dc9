// The development-parameter file: exactly 8 bytes, big-endian s16 words:
// version (1), contrast, enhancement, colour depth, the three as the camera's
// values. File type and creator come from 'CRTR' 17102 and 17101. Saved and
// loaded through the save and open dialogs.
#pragma once

#include <array>
#include <span>

#include "MacTypes.h"
#include "dialogs/ShotParam.h"

namespace camlink {

constexpr std::size_t kParamFileBytes = 8;
constexpr SInt16 kParamFileVersion = 1;
// SaveParam and LoadParam: the user cancelled the file dialog.
constexpr OSErr kParamFileCancelled = 1;
// LoadParam: the file's version is not 1.
constexpr OSErr kParamFileWrongVersion = -1;

// The stored values (camera value + 2) each slider offers.
struct StoredRange {
  SInt16 minimum = 0;
  SInt16 maximum = 0;
  bool holds(SInt16 value) const { return value >= minimum && value <= maximum; }
};
struct ParamRanges {
  StoredRange contrast, enhance, colorDepth;
};

// The file's bytes for a set's stored values.
std::array<UInt8, kParamFileBytes> EncodeParamFile(const DEV_PARAM_SET_FORM_Y13& stored);
// The stored values of the file's bytes: noErr; kParamFileWrongVersion;
// eofErr for fewer than 8 bytes; paramErr when a value lies outside its
// slider's range (a file is outside input: its values become slider values,
// string indexes and values written to the camera). *stored changes only on
// noErr.
OSErr DecodeParamFile(std::span<const UInt8> bytes, const ParamRanges& ranges, DEV_PARAM_SET_FORM_Y13* stored);

// Asks for a file with the save dialog and writes the set's values there:
// noErr, kParamFileCancelled, paramErr for NULL, or the File Manager's error.
OSErr SaveParam(const ShotParam* param);
// Asks for a file with the open dialog and takes its values into the set
// (its number, registration and change mark stay): noErr,
// kParamFileCancelled, or DecodeParamFile's and the File Manager's errors;
// the set is unchanged on any of them.
OSErr LoadParam(ShotParam* param, const ParamRanges& ranges);

}  // namespace camlink
