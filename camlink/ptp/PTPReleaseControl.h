// Remote shooting on a PTP camera: the release-control dispatcher behind the
// remote-API operation APIReleaseControlol, and its bodies. One control code
// at a time, on the host's thread; the remote-API layer has checked the
// buffers against what each code sends and writes.
#pragma once

#include "MacTypes.h"

namespace camlink {

struct PTPDataBlock;

// Status of the control codes that have no body on a PTP camera (14, 15).
constexpr SInt32 kPTPReleaseNoBody = -6;

// On gPTPBlock. Codes without a body answer kQLNotSupported, nothing sent.
// A capture (code 4) whose answer never came answers
// kIOUSBTransactionTimeout.
SInt32 PTP_ReleaseControlol(UInt32 code, void* param, UInt32 paramSize, void* retParam, UInt32 retParamSize);

// Codes 7 and 19: writes each field that differs from the copy last read;
// always 0.
SInt32 APIReleaseControl_SetReleaseParamsPTP(PTPDataBlock* ptpBlockPtr, UInt32 code, const void* param,
                                             UInt32 paramSize);
// Codes 10 and 18: reads every field (its failure value when a read fails)
// and keeps the record as the copy the writes compare against; 0, or -1
// without a context or return buffer.
SInt32 APIReleaseControl_GetReleaseParamsPTP(PTPDataBlock* ptpBlockPtr, UInt32 code, const void* param,
                                             UInt32 paramSize, void* retParam, UInt32 retParamSize);
// Forgets the copies the release-parameter writes compare against (and the
// compression quality last read): a new session starts from all zero.
void ClearReleaseParamCopies();
// The compression quality last read with code 10 (0xFF when that read failed).
UInt8 VXRCompQuality();

// Codes 27 to 29 (allowed values and image data sizes).
SInt32 APIReleaseControl_GetSizeOfAvailableValueOfPalamPTP(PTPDataBlock* ptpBlockPtr, const void* inParam,
                                                           UInt32 inParamSize, void* outParam, UInt32 outParamSize);
SInt32 APIReleaseControl_GetEnumAvailableValueOfPalamPTP(PTPDataBlock* ptpBlockPtr, void* outParam,
                                                         UInt32 outParamSize);
SInt32 APIReleaseControl_GetImageDataSizePTP(PTPDataBlock* ptpBlockPtr, const void* inParam, UInt32 inParamSize,
                                             void* outParam, UInt32 outParamSize);
// Forgets what code 27 recorded for code 28.
void ClearAvailableValueRecord();

}  // namespace camlink
