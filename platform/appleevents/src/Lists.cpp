// Descriptor lists.
#include <algorithm>
#include <cstring>
#include <new>

#include "Descriptor.h"
#include "MacErrors.h"

namespace {

// Null pointers, other descriptor types and descriptors with no storage all fail.
bool isList(const AEDescList* list) { return list && list->descriptorType == typeAEList && list->dataHandle; }

}  // namespace

// Only plain lists are made: records and any nonzero factored size get paramErr. The result is set
// to null before allocating, so on memFullErr the caller holds no handle.
OSErr AECreateList(const void* /*factoringPtr*/, Size factoredSize, Boolean isRecord, AEDescList* resultList) {
  if (!resultList || isRecord || factoredSize != 0) return paramErr;
  *resultList = {typeNull, nullptr};
  auto* storage = new (std::nothrow) OpaqueAEDataStorageType;
  if (!storage) return memFullErr;
  *resultList = {typeAEList, storage};
  return noErr;
}

OSErr AEPutPtr(AEDescList* theAEDescList, long index, DescType typeCode, const void* dataPtr, Size dataSize) {
  if (!isList(theAEDescList)) return errAEWrongDataType;
  if (dataSize < 0 || (dataSize > 0 && !dataPtr)) return paramErr;
  auto& items = theAEDescList->dataHandle->items;
  auto* bytes = static_cast<const UInt8*>(dataPtr);
  OpaqueAEDataStorageType::Item item{typeCode, std::vector<UInt8>(bytes, bytes + dataSize)};
  // Index 0 or count+1 appends, and 1..count replaces in place. With 3 items, index 4 appends,
  // index 2 replaces the second item, and 5 or -1 give errAEIllegalIndex.
  if (index == 0 || index == long(items.size()) + 1) {
    items.push_back(std::move(item));
  } else if (index >= 1 && index <= long(items.size())) {
    items[std::size_t(index) - 1] = std::move(item);
  } else {
    return errAEIllegalIndex;
  }
  return noErr;
}

OSErr AECountItems(const AEDescList* theAEDescList, long* theCount) {
  if (!theCount) return paramErr;
  if (!isList(theAEDescList)) return errAEWrongDataType;
  *theCount = long(theAEDescList->dataHandle->items.size());
  return noErr;
}

OSErr AEGetNthPtr(const AEDescList* theAEDescList, long index, DescType desiredType, AEKeyword* theAEKeyword,
                  DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize) {
  if (!isList(theAEDescList)) return errAEWrongDataType;
  const auto& items = theAEDescList->dataHandle->items;
  if (index < 1 || index > long(items.size())) return errAEIllegalIndex;
  const auto& item = items[std::size_t(index) - 1];
  // There is no coercion: the item's type must equal desiredType exactly unless typeWildCard is
  // asked.
  if (desiredType != typeWildCard && desiredType != item.type) return errAECoercionFail;
  if (theAEKeyword) *theAEKeyword = 0;
  if (typeCode) *typeCode = item.type;
  if (actualSize) *actualSize = Size(item.bytes.size());
  // At most maximumSize bytes are copied, while actualSize reports the full length. A 10-byte item
  // with maximumSize 4 copies 4 bytes and reports 10, so the caller can see the truncation. The
  // keyword is always 0.
  if (dataPtr && maximumSize > 0)
    std::memcpy(dataPtr, item.bytes.data(), std::min(item.bytes.size(), std::size_t(maximumSize)));
  return noErr;
}
