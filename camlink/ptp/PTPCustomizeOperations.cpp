// Customize data: the customize spec record, the item records and the items
// themselves, read and written block by block.
#include <algorithm>
#include <cstring>

#include "platform/ByteOrder.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPOperationSupport.h"
#include "ptp/PTPOperations.h"

namespace camlink {

namespace {

// tmpItemPtr points into the records, so both go together; the next GetCustomizeItemInfo then
// starts a new exchange.
void dropItemRecords(PTPDataBlock* p) {
  PTPDisposePtr(reinterpret_cast<Ptr>(p->itemRecords));
  p->itemRecords = nullptr;
  p->tmpItemPtr = nullptr;
  p->itemSize = 0;
}

// An ID of 0 marks an empty cache; GetCustomizeData refuses ID 0, so an empty cache never matches
// a request.
void dropCustomizeCache(PTPDataBlock* p) {
  PTPDisposePtr(reinterpret_cast<Ptr>(p->cachedCstmData));
  p->cachedCstmData = nullptr;
  p->cachedCstmSize = 0;
  p->cachedCstmID = 0;
}

void dropStaging(PTPDataBlock* p) {
  PTPDisposePtr(reinterpret_cast<Ptr>(p->tmpCustomDataPtr));
  p->tmpCustomDataPtr = nullptr;
  p->tmpCustomSize = 0;
}

// Reads the record at tmpItemPtr and counts it off itemSize without moving the pointer;
// GetCustomizeItemInfo advances the pointer before each later take.
void takeItemRecord(PTPDataBlock* p, PTPCustomizeItemInfo* out) {
  platform::LittleEndianReader in(p->tmpItemPtr, kPTPCustomizeItemRecordBytes);
  out->kindID = in.u32();
  out->maxSize = in.u32();
  out->maxMSec = in.u32();
  out->formatID = in.u32();
  p->itemSize -= kPTPCustomizeItemRecordBytes;
}

std::span<const UInt8> cachedCustomizeItem(const PTPDataBlock* p) {
  if (!p->cachedCstmData) return {};
  return {p->cachedCstmData, p->cachedCstmSize};
}

// Reads item `id` into the customize cache, converted to host order.
SInt16 fillCustomizeCache(PTPDataBlock* p, UInt32 id) {
  // The old cache goes first, so any failure below leaves no cache.
  dropCustomizeCache(p);
  std::span<const UInt8> payload;
  // The payload is a view into the context's receive buffer, copied out below before another
  // exchange reuses it.
  SInt16 status = RunDataInPlace(p, kPTPOpGetCustomizeData, {id}, &payload);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  if (payload.empty()) return kPTPTransportError;
  auto* cache = reinterpret_cast<UInt8*>(PTPNewPtrClear(Size(payload.size())));
  if (!cache) return kPTPMemFull;
  std::memcpy(cache, payload.data(), payload.size());
  p->cachedCstmData = cache;
  p->cachedCstmSize = static_cast<UInt32>(payload.size());
  p->cachedCstmID = id;
  // dataTopPtr is where the item's data area starts, after the converted header and entries.
  p->dataTopPtr = ConvertCustomizeItemToHost({cache, payload.size()});
  return kPTPExchangeOK;
}

}  // namespace

// Drops any item records first, so the item list that follows the spec comes from a fresh
// exchange. The data must be exactly one spec record; its five words are read in order.
SInt16 GetCustomizeSpec(PTPDataBlock* ptpBlockPtr, PTPCustomizeSpecBlock* ptpCustomizeSpecBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p || !ptpCustomizeSpecBlockPtr) return kPTPBadArgument;
  dropItemRecords(p);
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpGetCustomizeSpec, {}); prepared != kPTPExchangeOK) return prepared;
  UInt8 data[kPTPCustomizeSpecBytes];
  UInt32 size = sizeof data;
  SInt16 status = ProcessGetDataCmd(p, data, &size, nullptr, false);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  if (size != kPTPCustomizeSpecBytes) return kPTPTransportError;
  platform::LittleEndianReader in(data, size);
  PTPCustomizeSpec& spec = ptpCustomizeSpecBlockPtr->cusSpecData;
  spec.versionID = in.u32();
  spec.maxAreaSize = in.u32();
  spec.itemNum = in.u32();
  spec.customNum = in.u32();
  spec.startNum = in.u32();
  return SInt16(kRspCodeOK);
}

SInt16 GetCustomizeItemInfo(PTPDataBlock* ptpBlockPtr, PTPCustomizeItemInfoBlock* ptpCustomizeItemInfoBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p || !ptpCustomizeItemInfoBlockPtr) return kPTPBadArgument;
  // Example with three records of R bytes: the first call takes record 0 and leaves 2R. The next
  // two calls advance and take records 1 and 2, leaving 0. A fourth call runs a new exchange.
  if (p->itemRecords && p->itemSize > 0) {
    // Records left from the last exchange: the next one, if whole.
    if (p->itemSize < SInt32(kPTPCustomizeItemRecordBytes)) {
      // Fewer bytes left than a whole record: the tail is dropped and the call fails.
      dropItemRecords(p);
      return kPTPTransportError;
    }
    p->tmpItemPtr += kPTPCustomizeItemRecordBytes;
    takeItemRecord(p, &ptpCustomizeItemInfoBlockPtr->cusItemData);
    return SInt16(kRspCodeOK);
  }
  dropItemRecords(p);
  std::span<const UInt8> payload;
  SInt16 status = RunDataInPlace(p, kPTPOpGetCustomizeItemInfo, {}, &payload);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  if (payload.size() < kPTPCustomizeItemRecordBytes) return kPTPTransportError;
  // Copied out, so that later exchanges (the event poll among them) cannot
  // overwrite the records before they are taken.
  p->itemRecords = reinterpret_cast<UInt8*>(PTPNewPtrClear(Size(payload.size())));
  if (!p->itemRecords) return kPTPNoBuffer;
  std::memcpy(p->itemRecords, payload.data(), payload.size());
  p->tmpItemPtr = p->itemRecords;
  p->itemSize = static_cast<SInt32>(payload.size());
  takeItemRecord(p, &ptpCustomizeItemInfoBlockPtr->cusItemData);
  return SInt16(kRspCodeOK);
}

// Refills the cache when it is empty or holds another item, and reports the item's length only
// then. Each call copies up to dataLength bytes from offset and advances offset. Once the last
// byte is delivered the cache is dropped, so reading the same item again fetches it anew. A
// 1000-byte item read 400 at a time gives 400, 400 and 200 bytes.
SInt16 GetCustomizeData(PTPDataBlock* ptpBlockPtr, PTPCustomizeDataBlock* ptpCustomizeDataBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPCustomizeDataBlock* b = ptpCustomizeDataBlockPtr;
  if (!p || !b || b->customizeID == 0 || !b->dataPtr) return kPTPBadArgument;
  if (!p->cachedCstmData || p->cachedCstmID != b->customizeID) {
    if (SInt16 status = fillCustomizeCache(p, b->customizeID); status != kPTPExchangeOK) return status;
    b->fullLength = p->cachedCstmSize;
  }
  // Only bytes the cache holds are copied: an empty cache gives nothing.
  const std::span<const UInt8> item = cachedCustomizeItem(p);
  // An offset equal to the length copies nothing.
  if (b->offset > item.size()) return kPTPBadArgument;
  const std::span<const UInt8> part = item.subspan(b->offset, std::min<size_t>(b->dataLength, item.size() - b->offset));
  std::copy(part.begin(), part.end(), b->dataPtr);
  const UInt32 copied = UInt32(part.size());
  b->dataLength = copied;
  b->offset += copied;
  if (b->offset == p->cachedCstmSize) dropCustomizeCache(p);
  return kPTPExchangeOK;
}

SInt16 SetCustomizeData(PTPDataBlock* ptpBlockPtr, PTPCustomizeDataBlock* ptpCustomizeDataBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPCustomizeDataBlock* b = ptpCustomizeDataBlockPtr;
  // The sum is taken in 64 bits, so a block cannot wrap past the item's end.
  if (!p || !b || b->customizeID == 0 || !b->dataPtr || UInt64(b->offset) + b->dataLength > b->fullLength)
    return kPTPBadArgument;
  // Prepared on every block, which takes a transaction ID each time; only the last block reaches
  // ProcessPutDataCmd.
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpSetCustomizeData, {b->customizeID}); prepared != kPTPExchangeOK)
    return prepared;
  // A block at offset 0 always starts a new staging buffer of the item's full length, discarding
  // any partial item.
  if (b->offset == 0) {
    dropStaging(p);
    p->tmpCustomDataPtr = reinterpret_cast<UInt8*>(PTPNewPtrClear(Size(b->fullLength)));
    if (!p->tmpCustomDataPtr) return kPTPNoBuffer;
    p->tmpCustomSize = b->fullLength;
  }
  // A block that does not continue an item being staged.
  if (!p->tmpCustomDataPtr || p->tmpCustomSize != b->fullLength) return kPTPBadArgument;
  // Blocks are staged as they come and converted once the item is whole, so
  // an entry split between two blocks is converted like any other.
  std::memcpy(p->tmpCustomDataPtr + b->offset, b->dataPtr, b->dataLength);
  b->offset += b->dataLength;
  // Until the item is whole, blocks return without an exchange.
  if (b->offset != b->fullLength) return kPTPExchangeOK;
  p->dataTopPtr = ConvertCustomizeItemToWire({p->tmpCustomDataPtr, p->tmpCustomSize});
  UInt32 size = p->tmpCustomSize;
  SInt16 status = ProcessPutDataCmd(p, p->tmpCustomDataPtr, &size);
  // Staging is dropped whatever the outcome, so a failed send must start again from offset 0.
  // dataTopPtr is cleared only on success.
  dropStaging(p);
  if (status == kPTPExchangeOK && PTPResponseOK(p)) p->dataTopPtr = 0;
  return PTPStatusOrResponse(p, status);
}

}  // namespace camlink
