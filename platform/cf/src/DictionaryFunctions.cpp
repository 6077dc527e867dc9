// The CFDictionary functions.
#include "Dictionary.h"
#include "ObjectCallBacks.h"

using platform::cf::Dictionary;

using platform::cf::releaseObject;
using platform::cf::retainObject;

// Key callbacks for dictionaries of objects. Keys are retained when stored and released when
// dropped. They are compared with CFEqual and hashed with CFHash. No description callback is
// given.
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {
    0, retainObject, releaseObject, nullptr, CFEqual, CFHash,
};
// Values are owned the same way as keys. Value callbacks carry no hash, so only equality is given.
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {
    0, retainObject, releaseObject, nullptr, CFEqual,
};

CFTypeID CFDictionaryGetTypeID() { return platform::cf::kDictionaryTypeID; }

// The capacity hint is ignored, and the callback pointers are passed to Dictionary unchanged.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks) {
  return new Dictionary(allocator, keyCallBacks, valueCallBacks);
}

CFIndex CFDictionaryGetCount(CFDictionaryRef theDict) {
  const Dictionary* dictionary = Dictionary::from(theDict);
  // NULL or a reference that is not a dictionary counts as an empty dictionary.
  return dictionary ? dictionary->count() : 0;
}

const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key) {
  const Dictionary* dictionary = Dictionary::from(theDict);
  // Gives NULL for anything that is not a dictionary; otherwise gives whatever Dictionary::find
  // returns.
  return dictionary ? dictionary->find(key) : nullptr;
}

void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void* key, const void* value) {
  // Setting a value on something that is not a mutable dictionary is silently ignored.
  if (Dictionary* dictionary = Dictionary::from(theDict)) dictionary->set(key, value);
}

void CFDictionaryApplyFunction(CFDictionaryRef theDict, CFDictionaryApplierFunction applier, void* context) {
  const Dictionary* dictionary = Dictionary::from(theDict);
  // A NULL applier makes this a no-op, so it is never called through a null pointer.
  if (dictionary && applier) dictionary->forEach(applier, context);
}
