// Reference counting, equality, hashing and type identity of objects.
#include <thread>
#include <vector>

#include "CfTestSupport.h"

namespace {

using cftest::makeString;
using cftest::Owned;

TEST(CFBase, ReleaseFreesObjectAtLastReference) {
  // The array's release callback shows when the array itself is freed.
  static int released = 0;
  released = 0;
  // Version 0 with only release set: the single element's release runs when the array itself is
  // freed, which makes the freeing visible.
  CFArrayCallBacks callBacks = {0, nullptr, [](CFAllocatorRef, const void*) { ++released; }, nullptr, nullptr};
  CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &callBacks);
  CFArrayAppendValue(array, &released);

  CFRetain(array);
  EXPECT_EQ(CFGetRetainCount(array), 2);
  CFRelease(array);
  // One release from 2 leaves the object alive, so its elements are not yet released.
  EXPECT_EQ(released, 0);
  EXPECT_EQ(CFGetRetainCount(array), 1);
  CFRelease(array);
  EXPECT_EQ(released, 1);
}

// Eight threads each make 20000 retain and release pairs on one string. The count returns to
// exactly 1 only if no update is lost between threads.
TEST(CFBase, RetainAndReleaseFromManyThreadsKeepCountExact) {
  Owned<CFStringRef> string = makeString("shared");
  constexpr int kThreads = 8;
  constexpr int kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        CFRetain(string);
        CFRelease(string);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(CFGetRetainCount(string), 1);
}

TEST(CFBase, NullIsHarmless) {
  EXPECT_EQ(CFRetain(nullptr), nullptr);
  CFRelease(nullptr);
  EXPECT_EQ(CFGetRetainCount(nullptr), 0);
  // Two nulls are not equal, and a null has count 0 and type id 0.
  EXPECT_FALSE(CFEqual(nullptr, nullptr));
  EXPECT_EQ(CFGetTypeID(nullptr), 0u);
}

TEST(CFBase, EqualObjectsOfValueTypesHaveEqualHashes) {
  Owned<CFStringRef> a = makeString("idVendor");
  Owned<CFStringRef> b = makeString("idVendor");
  Owned<CFStringRef> other = makeString("idProduct");
  SInt32 value = 1234;
  Owned<CFNumberRef> n1(CFNumberCreate(nullptr, kCFNumberSInt32Type, &value));
  Owned<CFNumberRef> n2(CFNumberCreate(nullptr, kCFNumberSInt32Type, &value));

  // Two distinct objects, yet equal by value with equal hashes, as a hash-keyed dictionary needs.
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(CFEqual(a, b));
  EXPECT_EQ(CFHash(a), CFHash(b));
  EXPECT_FALSE(CFEqual(a, other));
  EXPECT_TRUE(CFEqual(n1, n2));
  EXPECT_EQ(CFHash(n1), CFHash(n2));
  // Objects of different types are never equal.
  EXPECT_FALSE(CFEqual(a, n1));
}

// Arrays compare by identity: two empty arrays are still unequal.
TEST(CFBase, CollectionsCompareByIdentity) {
  Owned<CFMutableArrayRef> a(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  Owned<CFMutableArrayRef> b(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  EXPECT_TRUE(CFEqual(a, a));
  EXPECT_FALSE(CFEqual(a, b));
}

TEST(CFBase, TypeIDTellsTypesApart) {
  Owned<CFStringRef> string = makeString("x");
  SInt16 value = 1;
  Owned<CFNumberRef> number(CFNumberCreate(nullptr, kCFNumberSInt16Type, &value));
  Owned<CFMutableArrayRef> array(CFArrayCreateMutable(nullptr, 0, nullptr));
  Owned<CFMutableDictionaryRef> dictionary(CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr));

  EXPECT_EQ(CFGetTypeID(string), CFStringGetTypeID());
  EXPECT_EQ(CFGetTypeID(number), CFNumberGetTypeID());
  EXPECT_EQ(CFGetTypeID(array), CFArrayGetTypeID());
  EXPECT_EQ(CFGetTypeID(dictionary), CFDictionaryGetTypeID());
  // The malloc and system default allocators share one type id.
  EXPECT_EQ(CFGetTypeID(kCFAllocatorMalloc), CFGetTypeID(kCFAllocatorSystemDefault));
  EXPECT_NE(CFStringGetTypeID(), CFNumberGetTypeID());
}

// The context has only allocate and version 0. After the creator's release, the array's reference
// alone keeps the allocator alive, so its count is 1 and CFGetAllocator still returns it.
TEST(CFBase, ObjectKeepsItsAllocatorAlive) {
  CFAllocatorContext context = {};
  context.allocate = [](CFIndex size, CFOptionFlags, void*) { return std::malloc(size); };
  CFAllocatorRef allocator = CFAllocatorCreate(nullptr, &context);
  CFMutableArrayRef array = CFArrayCreateMutable(allocator, 0, nullptr);
  CFRelease(allocator);
  EXPECT_EQ(CFGetAllocator(array), allocator);
  EXPECT_EQ(CFGetRetainCount(allocator), 1);
  CFRelease(array);
}

}  // namespace
