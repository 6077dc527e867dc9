// A test-framework listener that guards the tests without a scripted user: a
// window or alert that a test does not expect waits for input that nobody
// gives, and would otherwise hang the test program. While no other input
// source is set, a wait of the thread that runs the tests that asks for input
// fails the test and ends it (UnansweredWait) when it cannot end by itself,
// or when its asks have gone on for kNoStepGrace with no input between them.
// Waits of other threads are the test's own to bound.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "UnansweredWait.h"

namespace testsupport {

class UnscriptedWaits : public ::testing::EmptyTestEventListener {
 public:
  // Made on the thread that runs the tests; installs the guard for as long as
  // it lives.
  UnscriptedWaits();
  ~UnscriptedWaits() override;
  UnscriptedWaits(const UnscriptedWaits&) = delete;
  UnscriptedWaits& operator=(const UnscriptedWaits&) = delete;

  void OnTestStart(const ::testing::TestInfo& test) override;

 private:
  void asked();

  std::thread::id testThread_;
  UnansweredWait wait_;
  // The input count at the last ask: input between asks starts a new bound.
  std::uint64_t inputSeen_ = 0;
};

}  // namespace testsupport
