/*
 * Adapts the customize operations to the remote-API records. Each API function refuses missing
 * arguments and builds an operation block from the caller's values. It runs the operation, passes
 * its status through MappedStatus and copies results back to the caller. The entries installed by
 * FillCustomizeEntries run these functions on the shared context through OnPTPContext; the data
 * entries first translate the identifier with CustomizeIDOnWire.
 */
#include "ptp/PTPCustomizeData.h"

#include "ptp/PTPEngine.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"

namespace camlink {

UInt32 CustomizeIDOnWire(UInt32 customizeID) {
  switch (customizeID) {
    case 2:
      return 1;
    case 3:
      return 2;
    default:
      return 0;
  }
}

SInt32 APIGetCustomizeSpecPTP(PTPDataBlock* ptpBlockPtr, qlCustomizeSpec* customizeSpec) {
  if (!ptpBlockPtr || !customizeSpec) return kPTPBadArgument;
  PTPCustomizeSpecBlock block{};
  // The caller's record is written only when the mapped status is 0.
  SInt32 status = MappedStatus(GetCustomizeSpec(ptpBlockPtr, &block));
  if (status != 0) return status;
  const PTPCustomizeSpec& spec = block.cusSpecData;
  customizeSpec->versionID = spec.versionID;
  customizeSpec->maxAreaSize = spec.maxAreaSize;
  customizeSpec->itemNum = spec.itemNum;
  customizeSpec->customNum = spec.customNum;
  customizeSpec->startNum = spec.startNum;
  return 0;
}

SInt32 APIGetCustomizeItemInfoPTP(PTPDataBlock* ptpBlockPtr, qlCustomItemSpec* itemListPtr) {
  if (!ptpBlockPtr || !itemListPtr) return kPTPBadArgument;
  PTPCustomizeItemInfoBlock block{};
  SInt32 status = MappedStatus(GetCustomizeItemInfo(ptpBlockPtr, &block));
  if (status != 0) return status;
  const PTPCustomizeItemInfo& item = block.cusItemData;
  *itemListPtr = qlCustomItemSpec{item.kindID, item.maxSize, item.maxMSec, item.formatID};
  return 0;
}

SInt32 APIGetCustomizeDataPTP(PTPDataBlock* ptpBlockPtr, UInt32 customizeID, UInt32* lengthAtOnce, UInt32* fileLength,
                              UInt8* data, UInt32* offset) {
  if (!ptpBlockPtr || !lengthAtOnce || !fileLength || !data || !offset) return kPTPBadArgument;
  // The block carries the caller's offset, item length, buffer and block size in; only on 0 are
  // the caller's three values replaced from it.
  PTPCustomizeDataBlock block{customizeID, *offset, *fileLength, data, *lengthAtOnce};
  SInt32 status = MappedStatus(GetCustomizeData(ptpBlockPtr, &block));
  if (status != 0) return status;
  *fileLength = block.fullLength;
  *lengthAtOnce = block.dataLength;
  *offset = block.offset;
  return 0;
}

SInt32 APISetCustomizeDataPTP(PTPDataBlock* ptpBlockPtr, UInt32 customizeID, UInt32 fileSize, UInt32* offset,
                              UInt32* bufSize, UInt8* data) {
  if (!ptpBlockPtr || !offset || !bufSize || !data) return kPTPBadArgument;
  PTPCustomizeDataBlock block{customizeID, *offset, fileSize, data, *bufSize};
  // Offset and block size are copied back before the status is looked at, so the caller sees the
  // block's values even on failure.
  SInt32 status = MappedStatus(SetCustomizeData(ptpBlockPtr, &block));
  *offset = block.offset;
  *bufSize = block.dataLength;
  return status;
}

void FillCustomizeEntries(PTPEntryPoints& entries) {
  entries.PTP_GetCustomizeSpec = [](qlCustomizeSpec* spec) { return OnPTPContext(APIGetCustomizeSpecPTP, spec); };
  entries.PTP_GetCustomizeItemInfo = [](qlCustomItemSpec* item) {
    return OnPTPContext(APIGetCustomizeItemInfoPTP, item);
  };
  entries.PTP_GetCustomizeData = [](UInt32 customizeID, UInt32* lengthAtOnce, UInt32* length, UInt8* data,
                                    UInt32* offset) {
    // An identifier other than 2 or 3 becomes 0, which GetCustomizeData and SetCustomizeData
    // refuse before any exchange.
    return OnPTPContext(APIGetCustomizeDataPTP, CustomizeIDOnWire(customizeID), lengthAtOnce, length, data, offset);
  };
  entries.PTP_SetCustomizeData = [](UInt32 customizeID, UInt32 fileSize, UInt32* offset, UInt32* bufSize, UInt8* data) {
    return OnPTPContext(APISetCustomizeDataPTP, CustomizeIDOnWire(customizeID), fileSize, offset, bufSize, data);
  };
}

}  // namespace camlink
