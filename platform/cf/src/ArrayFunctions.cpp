// The CFArray functions. Indexes from the caller are checked: one outside the
// array reads NULL and changes nothing.
#include "Array.h"
#include "ObjectCallBacks.h"

using platform::cf::Array;

using platform::cf::releaseObject;
using platform::cf::retainObject;

// Callbacks for arrays of CF objects: retain and release through the object helpers, no
// description, equality through CFEqual.
const CFArrayCallBacks kCFTypeArrayCallBacks = {0, retainObject, releaseObject, nullptr, CFEqual};

CFTypeID CFArrayGetTypeID() { return platform::cf::kArrayTypeID; }

CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks) {
  // A negative count, or a positive count with NULL values, makes no array; a count of zero with
  // NULL values gives an empty one.
  if (numValues < 0 || (numValues > 0 && !values)) return nullptr;
  auto* array = new Array(allocator, callBacks);
  // Each value goes through append, so the retain callback runs once per element, in order.
  for (CFIndex i = 0; i < numValues; ++i) array->append(values[i]);
  return array;
}

// The capacity is ignored; the vector grows as values are added.
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex, const CFArrayCallBacks* callBacks) {
  return new Array(allocator, callBacks);
}

CFIndex CFArrayGetCount(CFArrayRef theArray) {
  const Array* array = Array::from(theArray);
  return array ? array->count() : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx) {
  const Array* array = Array::from(theArray);
  // For a two-element array, index 2 or -1 fails holds and reads NULL, as does a reference that is
  // not an array.
  return array && array->holds(idx) ? array->at(idx) : nullptr;
}

void CFArrayAppendValue(CFMutableArrayRef theArray, const void* value) {
  if (Array* array = Array::from(theArray)) array->append(value);
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef theArray, CFIndex idx) {
  Array* array = Array::from(theArray);
  if (array && array->holds(idx)) array->removeAt(idx);
}

void CFArrayRemoveAllValues(CFMutableArrayRef theArray) {
  if (Array* array = Array::from(theArray)) array->removeAll();
}

void CFArrayExchangeValuesAtIndices(CFMutableArrayRef theArray, CFIndex idx1, CFIndex idx2) {
  Array* array = Array::from(theArray);
  if (array && array->holds(idx1) && array->holds(idx2)) array->exchange(idx1, idx2);
}
