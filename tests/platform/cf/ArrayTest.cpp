// Arrays: element callbacks, index checks, exchange.
#include <vector>

#include "CfTestSupport.h"

namespace {

using cftest::Owned;

// Element callbacks that copy each value into a block of the array's
// allocator, as a caller keeping records in an array does, and log the
// allocator they were handed.
class ArrayCallbacksTest : public ::testing::Test {
 protected:
  // The value callers hand the array; the array stores a copy made by retainRecord.
  struct Record {
    int id;
  };

  // Copies the caller's record into a block from the allocator the array passes in, and returns
  // the copy for the array to store. The caller's record can then change or go out of scope
  // without touching the array.
  static const void* retainRecord(CFAllocatorRef allocator, const void* value) {
    allocators.push_back(allocator);
    void* copy = CFAllocatorAllocate(allocator, sizeof(Record), 0);
    *static_cast<Record*>(copy) = *static_cast<const Record*>(value);
    ++retained;
    return copy;
  }
  // Logs the id before freeing, so tests can check which values were released and in what order.
  static void releaseRecord(CFAllocatorRef allocator, const void* value) {
    allocators.push_back(allocator);
    released.push_back(static_cast<const Record*>(value)->id);
    CFAllocatorDeallocate(allocator, const_cast<void*>(value));
  }

  // The counters are static and shared by all tests of the fixture, so each test starts them
  // empty. Only retain and release are replaced; every other callback field is as in
  // kCFTypeArrayCallBacks.
  void SetUp() override {
    retained = 0;
    released.clear();
    allocators.clear();
    callBacks = kCFTypeArrayCallBacks;
    callBacks.retain = retainRecord;
    callBacks.release = releaseRecord;
  }

  int idAt(CFArrayRef array, CFIndex index) {
    return static_cast<const Record*>(CFArrayGetValueAtIndex(array, index))->id;
  }

  // Static because the callbacks are plain functions with no object to reach.
  static inline int retained = 0;
  static inline std::vector<int> released;
  static inline std::vector<CFAllocatorRef> allocators;
  CFArrayCallBacks callBacks;
};

TEST_F(ArrayCallbacksTest, AppendStoresWhatRetainReturns) {
  CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorMalloc, 0, &callBacks);
  Record record{7};
  CFArrayAppendValue(array, &record);
  // Changed after the append to show the array holds its own copy, still 7.
  record.id = 8;
  EXPECT_EQ(retained, 1);
  EXPECT_NE(CFArrayGetValueAtIndex(array, 0), &record);
  EXPECT_EQ(idAt(array, 0), 7);
  CFRelease(array);
}

TEST_F(ArrayCallbacksTest, EveryWayOutReleasesTheValue) {
  CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorMalloc, 0, &callBacks);
  for (int id = 1; id <= 5; ++id) {
    Record record{id};
    CFArrayAppendValue(array, &record);
  }
  // Removing index 1 releases id 2 at once, and the later values shift down, so index 1 then holds
  // 3.
  CFArrayRemoveValueAtIndex(array, 1);
  EXPECT_EQ(released, std::vector<int>({2}));
  EXPECT_EQ(idAt(array, 1), 3);
  CFArrayRemoveAllValues(array);
  EXPECT_EQ(CFArrayGetCount(array), 0);
  Record last{6};
  CFArrayAppendValue(array, &last);
  CFRelease(array);
  // RemoveAllValues released 1, 3, 4, 5 in index order, and freeing the array released the 6
  // appended afterwards.
  EXPECT_EQ(released, std::vector<int>({2, 1, 3, 4, 5, 6}));
  for (CFAllocatorRef allocator : allocators) EXPECT_EQ(allocator, kCFAllocatorMalloc);
}

TEST_F(ArrayCallbacksTest, DefaultAllocatorReachesCallbacksAsSystemDefault) {
  CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, 0, &callBacks);
  Record record{1};
  CFArrayAppendValue(array, &record);
  CFRelease(array);
  ASSERT_EQ(allocators.size(), 2u);
  // Two entries, one retain and one release. The array made with the default allocator hands the
  // callbacks the system default allocator in its place.
  EXPECT_EQ(allocators[0], kCFAllocatorSystemDefault);
}

TEST_F(ArrayCallbacksTest, IndexOutsideTheArrayChangesNothing) {
  CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorMalloc, 0, &callBacks);
  Record a{1}, b{2};
  CFArrayAppendValue(array, &a);
  CFArrayAppendValue(array, &b);
  // -1, the count itself (2) and 2^40 all lie outside. Reads give null, and remove and exchange
  // leave the array and the release log untouched.
  for (CFIndex bad : {CFIndex(-1), CFIndex(2), CFIndex(1) << 40}) {
    EXPECT_EQ(CFArrayGetValueAtIndex(array, bad), nullptr);
    CFArrayRemoveValueAtIndex(array, bad);
    CFArrayExchangeValuesAtIndices(array, 0, bad);
  }
  EXPECT_TRUE(released.empty());
  EXPECT_EQ(CFArrayGetCount(array), 2);
  EXPECT_EQ(idAt(array, 0), 1);
  CFRelease(array);
}

TEST_F(ArrayCallbacksTest, ExchangeSwapsTwoValues) {
  CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorMalloc, 0, &callBacks);
  for (int id : {10, 20, 30}) {
    Record record{id};
    CFArrayAppendValue(array, &record);
  }
  // Exchange moves the stored pointers only, so it neither retains nor releases.
  CFArrayExchangeValuesAtIndices(array, 0, 2);
  EXPECT_EQ(idAt(array, 0), 30);
  EXPECT_EQ(idAt(array, 1), 20);
  EXPECT_EQ(idAt(array, 2), 10);
  EXPECT_TRUE(released.empty());
  CFRelease(array);
}

TEST(CFArray, TypeCallbacksHoldObjectsWhileInTheArray) {
  CFStringRef string = CFStringCreateWithCString(nullptr, "name", kCFStringEncodingUTF8);
  CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
  CFArrayAppendValue(array, string);
  // With the type callbacks the array retains the string: 2 while inside, 1 after removal.
  EXPECT_EQ(CFGetRetainCount(string), 2);
  CFArrayRemoveValueAtIndex(array, 0);
  EXPECT_EQ(CFGetRetainCount(string), 1);
  CFArrayAppendValue(array, string);
  // The array's retain is now the only one, which keeps the string alive for the lookup below.
  CFRelease(string);
  EXPECT_EQ(CFArrayGetValueAtIndex(array, 0), string);
  CFRelease(array);
}

// With no callbacks, the array stores the given pointers as they are and never retains or frees
// what they point at.
TEST(CFArray, NullCallbacksStorePlainPointers) {
  int values[3] = {};
  const void* pointers[3] = {&values[0], &values[1], &values[2]};
  Owned<CFArrayRef> array(CFArrayCreate(nullptr, pointers, 3, nullptr));
  ASSERT_EQ(CFArrayGetCount(array), 3);
  for (CFIndex i = 0; i < 3; ++i) EXPECT_EQ(CFArrayGetValueAtIndex(array, i), pointers[i]);
}

TEST(CFArray, CreateRefusesBadCounts) {
  // Null values with a count of 2 and a negative count are both refused. Null values with a count
  // of 0 give an empty array.
  EXPECT_EQ(CFArrayCreate(nullptr, nullptr, 2, nullptr), nullptr);
  const void* one[1] = {nullptr};
  EXPECT_EQ(CFArrayCreate(nullptr, one, -1, nullptr), nullptr);
  Owned<CFArrayRef> empty(CFArrayCreate(nullptr, nullptr, 0, nullptr));
  EXPECT_EQ(CFArrayGetCount(empty), 0);
}

}  // namespace
