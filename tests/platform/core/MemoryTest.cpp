/*
 * Tests the memory calls for pointers and handles: allocation, resizing, locking and state bytes,
 * MemError reporting and block copies. Each test runs on the MemoryTest fixture, whose TearDown
 * resets the core layer after every test. kAllocators puts the five allocation calls behind one
 * signature, so the forced-failure and bad-size tests run the same checks over each. Each wrapper
 * records whether a block came back and reads MemError before disposing of the block, because
 * disposal resets MemError.
 */
#include "MacMemory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/CoreTesting.h"

namespace {

class MemoryTest : public ::testing::Test {
 protected:
  // gtest runs TearDown even when a test fails partway, so this reset also follows a test that
  // stops with forced failures still pending or a handle still locked.
  void TearDown() override { platform::core::resetForTests(); }
};

// Returns true when n is 0, because the loop never runs.
bool allEqual(const char* p, Size n, char value) {
  for (Size i = 0; i < n; ++i) {
    if (p[i] != value) return false;
  }
  return true;
}

// What one allocation gave: whether a block came back, and MemError() right
// after it (disposing the block resets MemError()).
struct Outcome {
  bool gotBlock;
  OSErr status;
};

template <class Block, class Dispose>
Outcome finish(Block block, Dispose dispose) {
  // Both values are taken before dispose runs. dispose also receives the null block from a failed
  // allocation, which NullHandlesGiveNilHandleErr shows both dispose calls accept.
  Outcome outcome{block != nullptr, MemError()};
  dispose(block);
  return outcome;
}

struct Allocator {
  const char* name;
  // A plain function pointer, which the captureless lambdas below convert to.
  Outcome (*allocate)(Size);
};

const std::array<Allocator, 5> kAllocators = {{
    {"NewPtr", [](Size n) { return finish(NewPtr(n), DisposePtr); }},
    {"NewPtrClear", [](Size n) { return finish(NewPtrClear(n), DisposePtr); }},
    {"NewHandle", [](Size n) { return finish(NewHandle(n), DisposeHandle); }},
    {"NewHandleClear", [](Size n) { return finish(NewHandleClear(n), DisposeHandle); }},
    {"TempNewHandle",
     [](Size n) {
       // Seeded with a value other than noErr, so a successful call that never writes resultCode
       // fails the check below.
       OSErr resultCode = 1;
       Outcome outcome = finish(TempNewHandle(n, &resultCode), DisposeHandle);
       EXPECT_EQ(resultCode, outcome.status);
       return outcome;
     }},
}};

TEST_F(MemoryTest, PointersKnowTheirSize) {
  // Size 0 is included. The memset writes every byte that GetPtrSize reports, so a block shorter
  // than its reported size would be written past.
  for (Size size : {Size(0), Size(1), Size(17), Size(4096)}) {
    Ptr p = NewPtr(size);
    ASSERT_NE(p, nullptr) << size;
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetPtrSize(p), size);
    std::memset(p, 0x5A, std::size_t(size));
    DisposePtr(p);
  }
}

TEST_F(MemoryTest, PointersAreAlignedForAnyType) {
  Ptr p = NewPtr(3);
  // Even a 3-byte request has to come back aligned for std::max_align_t.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
  DisposePtr(p);
}

TEST_F(MemoryTest, ClearedAllocationsAreZeroFilled) {
  constexpr Size kSize = 1000;
  Ptr p = NewPtrClear(kSize);
  Handle h = NewHandleClear(kSize);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(allEqual(p, kSize, 0));
  EXPECT_TRUE(allEqual(*h, kSize, 0));
  DisposePtr(p);
  DisposeHandle(h);
}

TEST_F(MemoryTest, EmptyHandleStillHasAMasterPointer) {
  Handle h = NewHandle(0);
  ASSERT_NE(h, nullptr);
  // The master pointer must be non-null even though the block holds no bytes.
  EXPECT_NE(*h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 0);
  DisposeHandle(h);
}

TEST_F(MemoryTest, ForcedFailuresGiveNullAndMemFullErrThenAllocationsWorkAgain) {
  for (const Allocator& allocator : kAllocators) {
    SCOPED_TRACE(allocator.name);
    // Makes the next two allocations fail, so the pending count goes 2, 1, 0 over the loop and the
    // third call gets a block.
    platform::memory::failNextAllocations(2);
    for (int i = 0; i < 2; ++i) {
      Outcome failed = allocator.allocate(8);
      EXPECT_FALSE(failed.gotBlock);
      EXPECT_EQ(failed.status, memFullErr);
    }
    // Shows that each failed call used up exactly one forced failure, with none left over.
    EXPECT_EQ(platform::memory::pendingAllocationFailures(), 0);
    Outcome recovered = allocator.allocate(8);
    EXPECT_TRUE(recovered.gotBlock);
    EXPECT_EQ(recovered.status, noErr);
  }
}

TEST_F(MemoryTest, BadSizesAreRefusedWithoutAllocating) {
  struct Case {
    Size size;
    OSErr status;
  };
  // A negative size answers paramErr. Any size above kMaxBlockBytes, up to the largest Size,
  // answers memFullErr.
  for (Case c : {Case{-1, paramErr}, Case{kMaxBlockBytes + 1, memFullErr}, Case{Size(INT64_MAX), memFullErr}}) {
    for (const Allocator& allocator : kAllocators) {
      SCOPED_TRACE(allocator.name);
      Outcome outcome = allocator.allocate(c.size);
      EXPECT_FALSE(outcome.gotBlock) << c.size;
      EXPECT_EQ(outcome.status, c.status) << c.size;
    }
  }
}

TEST_F(MemoryTest, SetHandleSizeKeepsContentWhenGrowingAndShrinking) {
  Handle h = NewHandle(4);
  ASSERT_NE(h, nullptr);
  std::memcpy(*h, "abcd", 4);
  // Growing from 4 to 100000 bytes keeps the first 4 bytes, and shrinking to 2 keeps the first 2.
  SetHandleSize(h, 100000);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(GetHandleSize(h), 100000);
  EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
  SetHandleSize(h, 2);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(GetHandleSize(h), 2);
  EXPECT_EQ(std::memcmp(*h, "ab", 2), 0);
  DisposeHandle(h);
}

TEST_F(MemoryTest, FailedSetHandleSizeLeavesTheHandleAsItWas) {
  Handle h = NewHandle(3);
  ASSERT_NE(h, nullptr);
  std::memcpy(*h, "xyz", 3);
  // Keeps the block's address, so the loop can show that a failed resize neither moved the block
  // nor changed its bytes.
  Ptr before = *h;
  struct Case {
    const char* what;
    Size newSize;
    int forcedFailures;
    OSErr status;
  };
  // The first two cases fail on size alone, with no forced failure. The third is a valid 64-byte
  // size that fails only because one allocation is forced to fail.
  for (Case c : {Case{"negative", -5, 0, paramErr}, Case{"too large", kMaxBlockBytes + 1, 0, memFullErr},
                 Case{"out of memory", 64, 1, memFullErr}}) {
    platform::memory::failNextAllocations(c.forcedFailures);
    SetHandleSize(h, c.newSize);
    EXPECT_EQ(MemError(), c.status) << c.what;
    EXPECT_EQ(GetHandleSize(h), 3) << c.what;
    EXPECT_EQ(*h, before) << c.what;
    EXPECT_EQ(std::memcmp(*h, "xyz", 3), 0) << c.what;
  }
  DisposeHandle(h);
}

TEST_F(MemoryTest, LockedHandleNeverMovesAndCannotGrow) {
  Handle h = NewHandle(64);
  ASSERT_NE(h, nullptr);
  HLock(h);
  Ptr master = *h;
  // A locked handle may shrink and grow back within its 64-byte block. Growing to 1 << 20
  // (1048576) bytes fails with memFullErr and leaves the size and address as they were. After
  // HUnlock, the same growth succeeds.
  SetHandleSize(h, 16);
  EXPECT_EQ(MemError(), noErr);
  SetHandleSize(h, 64);
  EXPECT_EQ(MemError(), noErr) << "growing back within the block needs no move";
  SetHandleSize(h, 1 << 20);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(GetHandleSize(h), 64);
  EXPECT_EQ(*h, master);
  HUnlock(h);
  SetHandleSize(h, 1 << 20);
  EXPECT_EQ(MemError(), noErr);
  DisposeHandle(h);
}

TEST_F(MemoryTest, HandleStateSavesAndRestoresTheLock) {
  Handle h = NewHandle(8);
  ASSERT_NE(h, nullptr);
  SignedByte unlocked = HGetState(h);
  // These checks treat bit 0x80 of the state byte as the lock flag.
  EXPECT_EQ(unlocked & 0x80, 0);
  HLock(h);
  SignedByte locked = HGetState(h);
  EXPECT_NE(locked & 0x80, 0);
  // Restoring the unlocked byte unlocks the locked handle, so the growth below may move it.
  // Setting the locked byte again gives back exactly that byte.
  HSetState(h, unlocked);
  SetHandleSize(h, 1 << 16);
  EXPECT_EQ(MemError(), noErr) << "restored state is unlocked";
  HSetState(h, locked);
  EXPECT_EQ(HGetState(h), locked);
  DisposeHandle(h);
}

TEST_F(MemoryTest, NullHandlesGiveNilHandleErr) {
  // Every handle call given null sets nilHandleErr, and GetPtrSize of null also returns 0.
  GetHandleSize(nullptr);
  EXPECT_EQ(MemError(), nilHandleErr);
  SetHandleSize(nullptr, 4);
  EXPECT_EQ(MemError(), nilHandleErr);
  HLock(nullptr);
  EXPECT_EQ(MemError(), nilHandleErr);
  HUnlock(nullptr);
  EXPECT_EQ(MemError(), nilHandleErr);
  HGetState(nullptr);
  EXPECT_EQ(MemError(), nilHandleErr);
  HSetState(nullptr, 0);
  EXPECT_EQ(MemError(), nilHandleErr);
  EXPECT_EQ(GetPtrSize(nullptr), 0);
  EXPECT_EQ(MemError(), nilHandleErr);
  // Disposing of null is not an error: MemError goes from nilHandleErr back to noErr.
  DisposeHandle(nullptr);
  DisposePtr(nullptr);
  EXPECT_EQ(MemError(), noErr);
}

TEST_F(MemoryTest, MemErrorBelongsToTheCallingThread) {
  // Leaves paramErr in this thread. The other thread's successful NewPtr sets noErr only in that
  // thread, and its result is seeded with paramErr so that a value never written would fail.
  NewPtr(-1);
  ASSERT_EQ(MemError(), paramErr);
  OSErr otherThreadsError = paramErr;
  std::thread other([&] {
    Ptr p = NewPtr(8);
    otherThreadsError = MemError();
    DisposePtr(p);
  });
  other.join();
  EXPECT_EQ(otherThreadsError, noErr);
  EXPECT_EQ(MemError(), paramErr);
}

TEST_F(MemoryTest, BlockMoveCopiesOverlappingRanges) {
  char forward[] = "abcdefgh";
  // The source comes first. Copying bytes 0..5 onto 2..7 must give "ababcdef". A plain forward
  // byte-by-byte copy would give "abababab" instead.
  BlockMove(forward, forward + 2, 6);
  EXPECT_STREQ(forward, "ababcdef");
  char backward[] = "abcdefgh";
  BlockMoveData(backward + 2, backward, 6);
  EXPECT_STREQ(backward, "cdefghgh");
}

TEST_F(MemoryTest, BlockMoveAndBlockZeroIgnoreCountsBelowOne) {
  char text[] = "keep";
  // A count of 0 or less copies and clears nothing. BlockZero(text + 1, 2) then clears only bytes
  // 1 and 2.
  BlockMove("xxxx", text, 0);
  BlockMove("xxxx", text, -3);
  BlockZero(text, -1);
  EXPECT_STREQ(text, "keep");
  BlockZero(text + 1, 2);
  EXPECT_EQ(std::memcmp(text, "k\0\0p", 4), 0);
}

}  // namespace
