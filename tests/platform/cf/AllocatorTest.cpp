// Allocators: the predefined ones, and allocators made from a context.
#include <cstdlib>
#include <cstring>

#include "CfTestSupport.h"

namespace {

// Counts what an allocator made from it does; its preferred size rounds up to
// kGranuleBytes, and it refuses every request when `failing` is set.
struct AllocatorProbe {
  // Preferred sizes round up to a multiple of this: 96000 becomes 98304 (24 granules), and 4096
  // stays 4096.
  static constexpr CFIndex kGranuleBytes = 4096;
  // When set, allocate returns null without counting, so tests can check how an allocation failure
  // surfaces.
  bool failing = false;
  int allocations = 0;
  int deallocations = 0;
  int retains = 0;
  int releases = 0;

  // The lambdas capture nothing and so convert to the context's plain function pointers. They
  // reach the probe through info, which points at this probe, so the probe must outlive any
  // allocator made from the context. Because of the zero initialisation, version is 0 and every
  // callback not set here is null.
  CFAllocatorContext context(bool roundsUp) {
    CFAllocatorContext c = {};
    c.info = this;
    // Counts the retain and hands back the same info, which the allocator then keeps.
    c.retain = [](const void* info) {
      ++static_cast<AllocatorProbe*>(const_cast<void*>(info))->retains;
      return info;
    };
    c.release = [](const void* info) { ++static_cast<AllocatorProbe*>(const_cast<void*>(info))->releases; };
    c.allocate = [](CFIndex size, CFOptionFlags, void* info) -> void* {
      auto* probe = static_cast<AllocatorProbe*>(info);
      if (probe->failing) return nullptr;
      ++probe->allocations;
      return std::malloc(static_cast<std::size_t>(size));
    };
    c.deallocate = [](void* ptr, void* info) {
      ++static_cast<AllocatorProbe*>(info)->deallocations;
      std::free(ptr);
    };
    // Without roundsUp, preferredSize stays null and the allocator answers the requested size
    // itself, as CreatedAllocatorRoutesBlocksThroughItsContext checks with 100.
    if (roundsUp) {
      c.preferredSize = [](CFIndex size, CFOptionFlags, void*) {
        // Integer round-up: (96000 + 4095) / 4096 = 24, and 24 * 4096 = 98304.
        return (size + kGranuleBytes - 1) / kGranuleBytes * kGranuleBytes;
      };
    }
    return c;
  }
};

TEST(CFAllocator, PredefinedAllocatorsPreferTheRequestedSize) {
  for (CFAllocatorRef allocator : {kCFAllocatorDefault, kCFAllocatorSystemDefault, kCFAllocatorMalloc}) {
    for (CFIndex size : {CFIndex(1), CFIndex(64), CFIndex(96000)}) {
      EXPECT_EQ(CFAllocatorGetPreferredSizeForSize(allocator, size, 0), size);
    }
  }
}

TEST(CFAllocator, MallocAllocatorHandsOutWritableBlocks) {
  void* block = CFAllocatorAllocate(kCFAllocatorMalloc, 96000, 0);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0, 96000);
  CFAllocatorDeallocate(kCFAllocatorMalloc, block);
  // Deallocating a null block must be accepted with no effect.
  CFAllocatorDeallocate(kCFAllocatorMalloc, nullptr);
}

// Zero and negative sizes give a null block instead of a call to malloc.
TEST(CFAllocator, NonPositiveSizeGivesNoBlock) {
  EXPECT_EQ(CFAllocatorAllocate(kCFAllocatorMalloc, 0, 0), nullptr);
  EXPECT_EQ(CFAllocatorAllocate(kCFAllocatorMalloc, -1, 0), nullptr);
}

TEST(CFAllocator, PredefinedAllocatorsIgnoreRetainAndRelease) {
  const CFIndex before = CFGetRetainCount(kCFAllocatorMalloc);
  CFRetain(kCFAllocatorMalloc);
  CFRelease(kCFAllocatorMalloc);
  // The extra release would free an ordinary object, but the count of a predefined allocator stays
  // as it was.
  CFRelease(kCFAllocatorMalloc);
  EXPECT_EQ(CFGetRetainCount(kCFAllocatorMalloc), before);
}

TEST(CFAllocator, CreatedAllocatorAnswersItsPreferredSize) {
  AllocatorProbe probe;
  CFAllocatorContext context = probe.context(true);
  CFAllocatorRef allocator = CFAllocatorCreate(nullptr, &context);
  ASSERT_NE(allocator, nullptr);
  EXPECT_EQ(CFAllocatorGetPreferredSizeForSize(allocator, 96000, 0), 98304);
  EXPECT_EQ(CFAllocatorGetPreferredSizeForSize(allocator, 4096, 0), 4096);
  CFRelease(allocator);
}

TEST(CFAllocator, CreatedAllocatorRoutesBlocksThroughItsContext) {
  AllocatorProbe probe;
  CFAllocatorContext context = probe.context(false);
  CFAllocatorRef allocator = CFAllocatorCreate(nullptr, &context);
  EXPECT_EQ(CFAllocatorGetPreferredSizeForSize(allocator, 100, 0), 100);
  void* block = CFAllocatorAllocate(allocator, 100, 0);
  EXPECT_NE(block, nullptr);
  CFAllocatorDeallocate(allocator, block);
  // Each block passed through the probe's own allocate and deallocate exactly once.
  EXPECT_EQ(probe.allocations, 1);
  EXPECT_EQ(probe.deallocations, 1);

  probe.failing = true;
  // The context's null result is passed back to the caller.
  EXPECT_EQ(CFAllocatorAllocate(allocator, 100, 0), nullptr);
  CFRelease(allocator);
}

TEST(CFAllocator, CreatedAllocatorHoldsItsInfoForItsLife) {
  AllocatorProbe probe;
  CFAllocatorContext context = probe.context(false);
  CFAllocatorRef allocator = CFAllocatorCreate(nullptr, &context);
  // Creation retains info once and holds it until the allocator is freed, when it releases it
  // once.
  EXPECT_EQ(probe.retains, 1);
  EXPECT_EQ(probe.releases, 0);
  CFRelease(allocator);
  EXPECT_EQ(probe.releases, 1);
}

TEST(CFAllocator, CreateRefusesIncompleteContext) {
  CFAllocatorContext noAllocate = {};
  // An all-zero context has no allocate callback and is refused.
  EXPECT_EQ(CFAllocatorCreate(nullptr, &noAllocate), nullptr);
  AllocatorProbe probe;
  CFAllocatorContext wrongVersion = probe.context(false);
  // Only version 0 is accepted, even when every callback is present.
  wrongVersion.version = 1;
  EXPECT_EQ(CFAllocatorCreate(nullptr, &wrongVersion), nullptr);
  EXPECT_EQ(CFAllocatorCreate(nullptr, nullptr), nullptr);
}

}  // namespace
