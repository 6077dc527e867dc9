// Release control: starting and ending it, capture, focus, exposure,
// viewfinder frames and the list of changed release parameters.
#include <cstring>

#include "ptp/PTPHelpers.h"
#include "ptp/PTPOperationSupport.h"
#include "ptp/PTPOperations.h"

namespace camlink {

namespace {

// Answers of capture-like operations: after a general error, the low 16 bits
// of the capture status, which name the reason, when it can be read. A reason
// that would map to success (0, OK, session already open) names none: the
// capture still failed, so the general error stands rather than reading as a
// capture done.
SInt16 withCaptureStatus(PTPDataBlock* p, SInt16 result) {
  // Only a general error leads to the status read; every other result, success included, is
  // returned untouched.
  if (result != SInt16(kRspCodeGenErr)) return result;
  PTPCaptureStatusBlock status{};
  // If the status read itself fails, the caller still gets the general error rather than the
  // status read's own code.
  if (RC_GetCaptureStatus(p, &status) != SInt16(kRspCodeOK)) return SInt16(kRspCodeGenErr);
  const UInt16 reason = UInt16(status.resErrCode & 0xFFFF);
  if (PTPCodeMapsToSuccess(reason)) return SInt16(kRspCodeGenErr);
  // Reasons above 0x7FFF come out negative as SInt16; for example 0xA001 becomes -24575.
  return static_cast<SInt16>(reason);
}

}  // namespace

// A null format block is not an error: the capture is sent with both parameters 0.
SInt16 InitiateCapture(PTPDataBlock* ptpBlockPtr, PTPObjectFormatCodeBlock* ptpObjectFormatCodeBlockPtr) {
  PTPObjectFormatCodeBlock* b = ptpObjectFormatCodeBlockPtr;
  if (!ptpBlockPtr) return kPTPBadArgument;
  return b ? RunSimpleOperation(ptpBlockPtr, kPTPOpInitiateCapture, {b->StorageID, b->objFmtCode})
           : RunSimpleOperation(ptpBlockPtr, kPTPOpInitiateCapture, {0, 0});
}

SInt16 InitiateReleaseControl(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  SInt16 result = RunSimpleOperation(ptpBlockPtr, kPTPOpInitiateReleaseControl, {});
  // initRC changes only on an OK response; a refused or failed start leaves the previous flag as
  // it was.
  if (result == SInt16(kRspCodeOK)) ptpBlockPtr->initRC = true;
  return result;
}

SInt16 TerminateReleaseControl(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  SInt16 result = RunSimpleOperation(ptpBlockPtr, kPTPOpTerminateReleaseControl, {});
  // As with starting, a failed terminate leaves initRC true.
  if (result == SInt16(kRspCodeOK)) ptpBlockPtr->initRC = false;
  return result;
}

SInt16 TerminatePlayBackMode(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpTerminatePlayBackMode, {});
}

SInt16 RC_InitiateViewFinder(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpRC_InitiateViewFinder, {});
}

SInt16 RC_TerminateViewFinder(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpRC_TerminateViewFinder, {});
}

SInt16 RC_DoAeAfAwb(PTPDataBlock* ptpBlockPtr, PTPDoAeAfAwbBlock* ptpDoAeAfAwbBlockPtr) {
  if (!ptpBlockPtr || !ptpDoAeAfAwbBlockPtr) return kPTPBadArgument;
  // ResetFlag is the operation's single parameter.
  return RunSimpleOperation(ptpBlockPtr, kPTPOpRC_DoAeAfAwb, {ptpDoAeAfAwbBlockPtr->ResetFlag});
}

SInt16 RC_GetCaptureStatus(PTPDataBlock* ptpBlockPtr, PTPCaptureStatusBlock* ptpCaptureStatusBlockPtr) {
  if (!ptpBlockPtr || !ptpCaptureStatusBlockPtr) return kPTPBadArgument;
  SInt16 result = RunSimpleOperation(ptpBlockPtr, kPTPOpRC_GetCaptureStatus, {});
  // resErrCode is filled only on OK, so on failure it keeps whatever the caller put there.
  if (result == SInt16(kRspCodeOK)) ptpCaptureStatusBlockPtr->resErrCode = PTPResponseParam(ptpBlockPtr, 0);
  return result;
}

SInt16 RC_FocusLock(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpRC_FocusLock, {});
}

SInt16 RC_FocusUnlock(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpRC_FocusUnlock, {});
}

SInt16 RC_AskAboutPcEvf(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  // Routed through withCaptureStatus like a capture, so a general error may come back as the
  // camera's reason code.
  return withCaptureStatus(ptpBlockPtr, RunSimpleOperation(ptpBlockPtr, kPTPOpRC_AskAboutPcEvf, {}));
}

SInt16 RC_Capture(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  return withCaptureStatus(ptpBlockPtr, RunSimpleOperation(ptpBlockPtr, kPTPOpRC_Capture, {}));
}

SInt16 RC_GetViewFinderData(PTPDataBlock* ptpBlockPtr, PTPRC_GetViewFinderDataBlock* ptpRC_GetViewFinderDataBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPRC_GetViewFinderDataBlock* b = ptpRC_GetViewFinderDataBlockPtr;
  // Every pointer in the block must be set; the value *b->size is not checked here, only that the
  // pointer exists.
  if (!p || !b || !b->data || !b->size || !b->outFile || !b->offset) return kPTPBadArgument;
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpRC_GetViewFinderData, {}); prepared != kPTPExchangeOK)
    return prepared;
  // The temporary buffer is as large as the caller's capacity, and data reaches b->data only after
  // the exchange succeeds.
  PTPTempBlock data(*b->size);
  if (!data) return kPTPMemFull;
  UInt32 size = *b->size;
  // size starts as the caller's capacity; whatever it holds afterwards is what gets reported and
  // copied.
  SInt16 status = ProcessGetDataCmd(p, data.data(), &size, nullptr, false);
  // On any failure, none of the caller's size, file, offset or data is touched.
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  *b->size = size;
  *b->outFile = PTPResponseParam(p, 0);
  *b->offset += static_cast<SInt32>(size);
  // offset accumulates over calls, so repeated frames advance it by each received size.
  std::memcpy(b->data, data.data(), size);
  return SInt16(kRspCodeOK);
}

SInt16 GetChangedReleasePramsList(PTPDataBlock* ptpBlockPtr,
                                  PTPChangedReleasePramsListBlock* ptpChangedReleasePramsListBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p || !ptpChangedReleasePramsListBlockPtr) return kPTPBadArgument;
  PTPChangedReleasePramsList& list = ptpChangedReleasePramsListBlockPtr->ChangeParamsList;
  // The list is emptied first, so every early return leaves it with no items and nothing
  // allocated.
  list = {};
  // One parameter, 0: the camera answers with every property changed since
  // the last request.
  std::span<const UInt8> payload;
  SInt16 status = RunDataInPlace(p, kPTPOpGetChangedReleasePramsList, {0}, &payload);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  // A payload too short to hold the count word is treated as a transport error.
  if (payload.size() < 4) return kPTPTransportError;
  UInt32 count;
  std::memcpy(&count, payload.data(), 4);
  // Everything after the count word is taken as item data, whatever count says.
  UInt32 rest = static_cast<UInt32>(payload.size() - 4);
  // When either count or the remaining bytes are 0, nothing is allocated and item stays null.
  if (count != 0 && rest != 0) {
    list.item = reinterpret_cast<UInt16*>(PTPNewPtrClear(Size(rest)));
    if (!list.item) return kPTPMemFull;
    std::memcpy(list.item, payload.data() + 4, rest);
    // itemBytes records the bytes actually received, not count times two.
    list.itemBytes = rest;
  }
  // itemNum is set from the count word even when no item data was stored.
  list.itemNum = count;
  return SInt16(kRspCodeOK);
}

void DeleteChangedReleasePramsList(PTPChangedReleasePramsListBlock* ptpChangedReleasePramsListBlockPtr) {
  if (!ptpChangedReleasePramsListBlockPtr) return;
  PTPChangedReleasePramsList& list = ptpChangedReleasePramsListBlockPtr->ChangeParamsList;
  // Deletion keys on itemNum: 0 means there is nothing to free.
  if (list.itemNum == 0) return;
  PTPDisposePtr(reinterpret_cast<Ptr>(list.item));
  // Clearing the fields makes a second delete on the same block return early.
  list.item = nullptr;
  list.itemNum = 0;
  list.itemBytes = 0;
}

}  // namespace camlink
