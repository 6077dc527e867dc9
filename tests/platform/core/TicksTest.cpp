/*
 * Tests TickCount and Delay against a manual clock that moves only when advanceTicks is called. A
 * final test runs Delay on the real clock after resetForTests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "OSUtils.h"
#include "platform/Clock.h"
#include "platform/CoreTesting.h"

namespace {

using namespace platform;

class TicksTest : public ::testing::Test {
 protected:
  void SetUp() override { clock::useManualTime(); }
  void TearDown() override { core::resetForTests(); }
};

TEST_F(TicksTest, TickCountFollowsTheClockTickByTick) {
  UInt32 start = TickCount();
  for (UInt32 i = 1; i <= 120; ++i) {
    clock::advanceTicks(1);
    ASSERT_EQ(TickCount(), start + i);
  }
}

TEST_F(TicksTest, TickCountKeepsTheLow32Bits) {
  // Advances to the next multiple of 2^32 and then 5 more. For example, from 2^32 + 10 it advances
  // 2^32 - 10 + 5, which reaches 2^33 + 5, whose low 32 bits are 5.
  clock::advanceTicks((std::uint64_t(1) << 32) - clock::nowTicks() % (std::uint64_t(1) << 32) + 5);
  EXPECT_EQ(TickCount(), 5u);
}

TEST_F(TicksTest, DelayReturnsOnlyWhenManualTimeHasAdvancedEnough) {
  std::atomic<bool> done{false};
  unsigned long finalTicks = 0;
  UInt32 start = TickCount();
  std::size_t blockedBefore = clock::blockedWaiters();
  std::thread sleeper([&] {
    Delay(30, &finalTicks);
    done = true;
  });
  // Time is moved only once the sleeper is blocked. The second wait shows the sleeper blocked
  // again after 29 ticks instead of returning.
  ASSERT_TRUE(clock::waitForBlockedWaiters(blockedBefore + 1));
  clock::advanceTicks(29);
  ASSERT_TRUE(clock::waitForBlockedWaiters(blockedBefore + 1));
  EXPECT_FALSE(done);
  clock::advanceTicks(1);
  sleeper.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(finalTicks, start + 30u);
}

TEST_F(TicksTest, DelayOfZeroTicksReturnsAtOnce) {
  unsigned long finalTicks = 0;
  Delay(0, &finalTicks);
  EXPECT_EQ(finalTicks, TickCount());
  Delay(0, nullptr);
}

TEST(TicksRealTimeTest, DelayWaitsInRealTime) {
  core::resetForTests();
  auto before = std::chrono::steady_clock::now();
  UInt32 start = TickCount();
  unsigned long finalTicks = 0;
  Delay(3, &finalTicks);
  // Checks only lower bounds, so a slow machine cannot fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(33));
  EXPECT_GE(finalTicks - start, 3u);
}

}  // namespace
