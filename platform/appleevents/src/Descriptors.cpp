// Making and freeing descriptors.
#include <algorithm>
#include <new>

#include "Descriptor.h"
#include "MacErrors.h"

OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result) {
  // A positive size with no data pointer is rejected before *result is touched; a size of 0 may
  // pass a NULL pointer.
  if (!result || dataSize < 0 || (dataSize > 0 && !dataPtr)) return paramErr;
  *result = {typeNull, nullptr};
  // A null descriptor owns no storage, so typeNull with, say, 12 bytes still succeeds and copies
  // nothing.
  if (typeCode == typeNull) return noErr;
  auto* storage = new (std::nothrow) OpaqueAEDataStorageType;
  if (!storage) return memFullErr;
  auto* bytes = static_cast<const UInt8*>(dataPtr);
  storage->bytes.assign(bytes, bytes + dataSize);
  *result = {typeCode, storage};
  return noErr;
}

Size AEGetDescDataSize(const AEDesc* theAEDesc) {
  return theAEDesc && theAEDesc->dataHandle ? Size(theAEDesc->dataHandle->bytes.size()) : 0;
}

OSErr AEGetDescData(const AEDesc* theAEDesc, void* dataPtr, Size maximumSize) {
  if (!theAEDesc || (maximumSize > 0 && !dataPtr)) return paramErr;
  // A descriptor without storage (typeNull) reads as zero bytes; for 10 stored bytes and a
  // maximumSize of 4, only the first 4 are copied.
  if (!theAEDesc->dataHandle || maximumSize <= 0) return noErr;
  const auto& bytes = theAEDesc->dataHandle->bytes;
  std::copy_n(bytes.begin(), std::min(bytes.size(), std::size_t(maximumSize)), static_cast<UInt8*>(dataPtr));
  return noErr;
}

OSErr AEDisposeDesc(AEDesc* theAEDesc) {
  if (!theAEDesc) return paramErr;
  // Deleting a null dataHandle does nothing, so disposing a null descriptor again is fine.
  delete theAEDesc->dataHandle;
  *theAEDesc = {typeNull, nullptr};
  return noErr;
}

OSErr AECreateAppleEvent(AEEventClass theAEEventClass, AEEventID theAEEventID, const AEAddressDesc* target,
                         AEReturnID /*returnID*/, AETransactionID /*transactionID*/, AppleEvent* result) {
  if (!result || !target) return paramErr;
  *result = {typeNull, nullptr};
  auto* storage = new (std::nothrow) OpaqueAEDataStorageType;
  if (!storage) return memFullErr;
  storage->eventClass = theAEEventClass;
  storage->eventID = theAEEventID;
  storage->targetType = target->descriptorType;
  // The target's bytes are copied, so the caller may dispose the target right after.
  if (target->dataHandle) storage->targetBytes = target->dataHandle->bytes;
  *result = {typeAppleEvent, storage};
  return noErr;
}

// A UPP is the procedure pointer itself.
AEEventHandlerUPP NewAEEventHandlerUPP(AEEventHandlerProcPtr userRoutine) { return userRoutine; }

void DisposeAEEventHandlerUPP(AEEventHandlerUPP /*userUPP*/) {}
