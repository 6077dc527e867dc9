/*
 * Four threads each beep 250 times, so a counter that lost concurrent updates would come short of
 * 1000. Resetting brings the count back to 0.
 */
#include "Sound.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/CoreTesting.h"

namespace {

TEST(SoundTest, SysBeepIsCountedFromEveryThread) {
  platform::sound::resetBeepCount();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) SysBeep(5);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(platform::sound::beepCount(), 1000u);
  platform::sound::resetBeepCount();
  EXPECT_EQ(platform::sound::beepCount(), 0u);
}

}  // namespace
