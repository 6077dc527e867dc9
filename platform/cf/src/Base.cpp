// The functions that work on any object.
#include "CoreFoundation/CFBase.h"
#include "Object.h"

using platform::cf::Object;

CFTypeRef CFRetain(CFTypeRef cf) {
  // NULL passes through with no effect here, and reads as 0 or NULL in the functions below.
  if (cf) Object::from(cf)->retain();
  return cf;
}

void CFRelease(CFTypeRef cf) {
  if (cf) Object::from(cf)->release();
}

CFIndex CFGetRetainCount(CFTypeRef cf) { return cf ? Object::from(cf)->retainCount() : 0; }

Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2) {
  if (!cf1 || !cf2) return false;
  // Identical pointers are equal without asking the object; otherwise type IDs must match first,
  // so equals only sees an object of its own type.
  if (cf1 == cf2) return true;
  const Object* a = Object::from(cf1);
  const Object* b = Object::from(cf2);
  return a->typeID() == b->typeID() && a->equals(*b);
}

CFHashCode CFHash(CFTypeRef cf) { return cf ? Object::from(cf)->hash() : 0; }

CFTypeID CFGetTypeID(CFTypeRef cf) { return cf ? Object::from(cf)->typeID() : 0; }

CFAllocatorRef CFGetAllocator(CFTypeRef cf) { return cf ? Object::from(cf)->allocator() : nullptr; }
