// How the PTP camera's objects look to the host: the object format an upload
// gets from its name's extension, the host's attribute bits of an object,
// and the PTP date string ("YYYYMMDDThhmmss") to camera seconds and back.
#pragma once

#include "DateTimeUtils.h"
#include "MacTypes.h"

namespace camlink {

// Host attribute bits of a file or folder.
constexpr UInt16 kQLAttributeReadOnly = 0x01;
constexpr UInt16 kQLAttributeFolder = 0x10;
constexpr UInt16 kQLAttributeArchive = 0x20;

// A PTP date string with its terminating zero fits these bytes.
constexpr int kCaptureDateBytes = 16;

// Object format of an upload from its name's extension (exactly upper or
// lower case); 0x3000 (undefined) for a name without one or for NULL.
UInt16 QLFmtToPTPObjFmt(const char* fileName);
// Folder for an association, archive (a file) for every other format.
UInt16 PTPObjFmtToQLAttribute(UInt16 ptpObj);
// Bits 0 to 5 of the object's attribute byte and of the vendor's attribute
// word, together.
UInt16 PTPAttributeToQLAttribute(UInt8 ptpAttri, UInt32 longAttri);

// Camera seconds (since 1970, local) of a date string of exactly fifteen
// characters in the form YYYYMMDDThhmmss; 0 for anything else.
UInt32 CaptureDateToTimeStamp(const char* CaptureDate);
// The date string of a date-time record, zero-terminated, into
// kCaptureDateBytes bytes.
void TimeRecToCaptureDate(const DateTimeRec* dateTimeRec, char* CaptureDate);

}  // namespace camlink
