// Making and freeing descriptors.
#include <new>

#include "Descriptor.h"
#include "MacErrors.h"

OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result) {
  if (!result || dataSize < 0 || (dataSize > 0 && !dataPtr)) return paramErr;
  *result = {typeNull, nullptr};
  if (typeCode == typeNull) return noErr;
  auto* storage = new (std::nothrow) OpaqueAEDataStorageType;
  if (!storage) return memFullErr;
  auto* bytes = static_cast<const UInt8*>(dataPtr);
  storage->bytes.assign(bytes, bytes + dataSize);
  *result = {typeCode, storage};
  return noErr;
}

OSErr AEDisposeDesc(AEDesc* theAEDesc) {
  if (!theAEDesc) return paramErr;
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
  if (target->dataHandle) storage->targetBytes = target->dataHandle->bytes;
  *result = {typeAppleEvent, storage};
  return noErr;
}

AEEventHandlerUPP NewAEEventHandlerUPP(AEEventHandlerProcPtr userRoutine) { return userRoutine; }

void DisposeAEEventHandlerUPP(AEEventHandlerUPP /*userUPP*/) {}
