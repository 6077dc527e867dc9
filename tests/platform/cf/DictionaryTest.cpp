// Dictionaries: lookups by value, replacement, ownership, enumeration.
#include <map>
#include <string>

#include "CfTestSupport.h"

namespace {

using cftest::makeString;
using cftest::Owned;

// The returned Owned is often a temporary argument that releases its reference at the end of the
// full expression, so a dictionary entry built from it survives only through the dictionary's own
// retain.
Owned<CFNumberRef> makeShort(SInt16 value) {
  return Owned<CFNumberRef>(CFNumberCreate(nullptr, kCFNumberShortType, &value));
}

// The CFType callbacks make the dictionary retain keys and values when they are inserted, release
// them when they leave, and compare keys with CFEqual and CFHash.
CFMutableDictionaryRef makeTypeDictionary() {
  return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
}

TEST(CFDictionary, LookupFindsValueByAnEqualKey) {
  Owned<CFMutableDictionaryRef> matching(makeTypeDictionary());
  // Key and value are temporaries released at the end of each statement, so the count of 2 below
  // also shows that the dictionary retained both entries.
  CFDictionarySetValue(matching, makeString("idVendor"), makeShort(0x1234));
  CFDictionarySetValue(matching, makeString("idProduct"), makeShort(0x0321));

  EXPECT_EQ(CFDictionaryGetCount(matching), 2);
  SInt16 product = 0;
  // CFSTR gives an object distinct from the inserted key, so this lookup succeeds only because
  // keys are matched by equality rather than by pointer.
  ASSERT_TRUE(CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(matching, CFSTR("idProduct"))),
                               kCFNumberShortType, &product));
  EXPECT_EQ(product, 0x0321);
  // A key that was never set answers nullptr and does not add an entry.
  EXPECT_EQ(CFDictionaryGetValue(matching, CFSTR("locationID")), nullptr);
}

TEST(CFDictionary, NumberKeysMatchByValue) {
  Owned<CFMutableDictionaryRef> names(makeTypeDictionary());
  CFDictionarySetValue(names, makeShort(3000), makeString("compact"));
  const SInt64 wide = 3000;
  // The key is stored as a 16-bit 3000 and looked up as a 64-bit 3000, so CFEqual and CFHash must
  // agree across widths.
  Owned<CFNumberRef> key(CFNumberCreate(nullptr, kCFNumberSInt64Type, &wide));
  EXPECT_TRUE(CFEqual(CFDictionaryGetValue(names, key), makeString("compact")));
}

TEST(CFDictionary, SetValueOnPresentKeyReplacesAndReleasesOldValue) {
  Owned<CFMutableDictionaryRef> dictionary(makeTypeDictionary());
  Owned<CFStringRef> key = makeString("USB Address");
  Owned<CFNumberRef> first = makeShort(1);
  Owned<CFNumberRef> second = makeShort(2);
  CFDictionarySetValue(dictionary, key, first);
  // One reference is held by first's Owned and one by the dictionary.
  EXPECT_EQ(CFGetRetainCount(first), 2);
  // A new but equal key string replaces the entry in place, so the count stays at 1 and first is
  // released back to its Owned's single reference.
  CFDictionarySetValue(dictionary, makeString("USB Address"), second);
  EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);
  EXPECT_EQ(CFGetRetainCount(first), 1);
  EXPECT_EQ(CFDictionaryGetValue(dictionary, key), second.get());
  // Setting the value it already holds keeps it alive.
  CFDictionarySetValue(dictionary, key, second);
  // Two references remain: second's Owned and the dictionary's.
  EXPECT_EQ(CFGetRetainCount(second), 2);
}

TEST(CFDictionary, FreeingDictionaryReleasesKeysAndValues) {
  Owned<CFStringRef> key = makeString("locationID");
  Owned<CFNumberRef> value = makeShort(5);
  // The pointer is kept raw rather than in an Owned, so the test can release it itself and then
  // check the key and value counts.
  CFMutableDictionaryRef dictionary = makeTypeDictionary();
  CFDictionarySetValue(dictionary, key, value);
  EXPECT_EQ(CFGetRetainCount(key), 2);
  CFRelease(dictionary);
  EXPECT_EQ(CFGetRetainCount(key), 1);
  EXPECT_EQ(CFGetRetainCount(value), 1);
}

TEST(CFDictionary, NullCallbacksCompareKeysByIdentity) {
  // With null callbacks, keys and values are compared as raw pointers and are not retained, so
  // plain stack ints can serve as keys.
  Owned<CFMutableDictionaryRef> dictionary(CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr));
  int a = 0, b = 0, valueA = 1, valueB = 2;
  CFDictionarySetValue(dictionary, &a, &valueA);
  CFDictionarySetValue(dictionary, &b, &valueB);
  EXPECT_EQ(CFDictionaryGetValue(dictionary, &a), &valueA);
  EXPECT_EQ(CFDictionaryGetValue(dictionary, &b), &valueB);
  Owned<CFStringRef> key = makeString("k");
  CFDictionarySetValue(dictionary, key, &valueA);
  // The count stays at 1 because null callbacks do not retain.
  EXPECT_EQ(CFGetRetainCount(key), 1);
  // An equal but distinct string is not found, because lookup compares pointers here.
  EXPECT_EQ(CFDictionaryGetValue(dictionary, makeString("k")), nullptr);
}

TEST(CFDictionary, ApplyFunctionVisitsEveryPairOnce) {
  Owned<CFMutableDictionaryRef> dictionary(makeTypeDictionary());
  CFDictionarySetValue(dictionary, makeString("idVendor"), makeShort(1));
  CFDictionarySetValue(dictionary, makeString("idProduct"), makeShort(2));
  std::map<std::string, SInt16> seen;
  // The callback adds each number with += into the map passed as context, so a pair visited twice
  // would show a doubled value. The lambda captures nothing, so it converts to a plain function
  // pointer.
  CFDictionaryApplyFunction(
      dictionary,
      [](const void* key, const void* value, void* context) {
        // The 32-byte buffer holds both short key names used here.
        char name[32];
        SInt16 number = 0;
        CFStringGetCString(static_cast<CFStringRef>(key), name, sizeof name, kCFStringEncodingUTF8);
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberShortType, &number);
        (*static_cast<std::map<std::string, SInt16>*>(context))[name] += number;
      },
      &seen);
  // std::map keeps its keys sorted, so the order of enumeration does not affect this comparison.
  EXPECT_EQ(seen, (std::map<std::string, SInt16>{{"idProduct", 2}, {"idVendor", 1}}));
}

}  // namespace
