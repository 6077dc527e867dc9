/*
 * Sets one of each core test setting (manual time, a wall clock at 0, pending allocation failures,
 * a memory error and a beep count), then checks that core::resetForTests returns each of them to
 * its default.
 */
#include <gtest/gtest.h>

#include "MacMemory.h"
#include "Sound.h"
#include "platform/Clock.h"
#include "platform/CoreTesting.h"

namespace {

using namespace platform;

TEST(CoreResetTest, ResetForTestsUndoesEveryCoreSetting) {
  clock::useManualTime();
  clock::setLocalSecondsSince1904(0);
  memory::failNextAllocations(3);
  // Uses one of the three failures; two are left pending, and the reset must clear them for the
  // allocation below to succeed.
  NewPtr(8);
  ASSERT_EQ(MemError(), memFullErr);
  SysBeep(1);

  core::resetForTests();

  EXPECT_FALSE(clock::isManualTime());
  EXPECT_GT(clock::localSecondsSince1904(), 0);
  EXPECT_EQ(memory::pendingAllocationFailures(), 0);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(sound::beepCount(), 0u);
  Ptr p = NewPtr(8);
  EXPECT_NE(p, nullptr);
  DisposePtr(p);
}

}  // namespace
