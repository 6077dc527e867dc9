/*
 * Checks semaphore counts against the maximum and initial values given to MPCreateSemaphore. It
 * uses only immediate waits, so a count of zero shows as kMPTimeoutErr.
 */
#include <array>

#include "MPTestSupport.h"

namespace {

using mptest::MPTest;

using SemaphoreTest = MPTest;

TEST_F(SemaphoreTest, SignalFailsAtMaximum) {
  MPSemaphoreID semaphore = nullptr;
  ASSERT_EQ(MPCreateSemaphore(2, 1, &semaphore), noErr);
  EXPECT_EQ(MPSignalSemaphore(semaphore), noErr);
  // The first signal raised the count from 1 to the maximum of 2; a further one is refused and the
  // count stays 2, as the two waits below show.
  EXPECT_EQ(MPSignalSemaphore(semaphore), kMPInsufficientResourcesErr);
  EXPECT_EQ(MPWaitOnSemaphore(semaphore, kDurationImmediate), noErr);
  EXPECT_EQ(MPWaitOnSemaphore(semaphore, kDurationImmediate), noErr);
  EXPECT_EQ(MPWaitOnSemaphore(semaphore, kDurationImmediate), kMPTimeoutErr);
}

TEST_F(SemaphoreTest, BinarySemaphoreStartsAsCreated) {
  MPSemaphoreID taken = nullptr;
  MPSemaphoreID free = nullptr;
  ASSERT_EQ(MPCreateSemaphore(1, 0, &taken), noErr);
  ASSERT_EQ(MPCreateSemaphore(1, 1, &free), noErr);
  // Maximum 1 with initial 0 starts taken; initial 1 starts free and is gone after one wait.
  EXPECT_EQ(MPWaitOnSemaphore(taken, kDurationImmediate), kMPTimeoutErr);
  EXPECT_EQ(MPWaitOnSemaphore(free, kDurationImmediate), noErr);
  EXPECT_EQ(MPWaitOnSemaphore(free, kDurationImmediate), kMPTimeoutErr);
}

TEST_F(SemaphoreTest, CreateRefusesInconsistentCounts) {
  struct Case {
    MPSemaphoreCount maximum;
    MPSemaphoreCount initial;
  };
  // A zero maximum, an initial count one above the maximum, and an initial count far above it.
  constexpr std::array kCases = {Case{0, 0}, Case{1, 2}, Case{5, 0xFFFFFFFF}};
  for (const Case& c : kCases) {
    MPSemaphoreID semaphore = nullptr;
    EXPECT_EQ(MPCreateSemaphore(c.maximum, c.initial, &semaphore), paramErr) << c.maximum << "/" << c.initial;
    // A refused create leaves the result pointer as it was.
    EXPECT_EQ(semaphore, nullptr);
  }
  EXPECT_EQ(MPCreateSemaphore(1, 1, nullptr), paramErr);
}

}  // namespace
