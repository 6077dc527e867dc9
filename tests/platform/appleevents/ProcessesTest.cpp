// The process list: the current process alone, of signature '????' unless a
// test stands it in for another.
#include "Processes.h"

#include <gtest/gtest.h>

#include "MacErrors.h"
#include "platform/PlatformTesting.h"
#include "platform/appleevents/AppleEventsTesting.h"

namespace {

class ProcessesTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }
};

TEST_F(ProcessesTest, TheWalkFindsTheCurrentProcessAlone) {
  ProcessSerialNumber psn{0, kNoProcess};
  ASSERT_EQ(GetNextProcess(&psn), noErr);
  EXPECT_EQ(psn.highLongOfPSN, 0u);
  EXPECT_EQ(psn.lowLongOfPSN, UInt32(kCurrentProcess));
  ProcessInfoRec info{};
  Str31 name{};
  info.processInfoLength = sizeof info;
  info.processName = name;
  ASSERT_EQ(GetProcessInformation(&psn, &info), noErr);
  EXPECT_EQ(info.processSignature, FOUR_CHAR_CODE("????"));
  EXPECT_GT(name[0], 0);
  EXPECT_EQ(GetNextProcess(&psn), procNotFound);
}

TEST_F(ProcessesTest, BadArgumentsAndUnknownProcessesAreRefused) {
  ProcessSerialNumber other{0, 77};
  ProcessInfoRec info{};
  info.processInfoLength = sizeof info;
  EXPECT_EQ(GetNextProcess(nullptr), paramErr);
  EXPECT_EQ(GetNextProcess(&other), procNotFound);
  EXPECT_EQ(GetProcessInformation(&other, &info), procNotFound);
  ProcessSerialNumber self{0, kCurrentProcess};
  EXPECT_EQ(GetProcessInformation(&self, nullptr), paramErr);
  info.processInfoLength = sizeof info - 1;
  EXPECT_EQ(GetProcessInformation(&self, &info), paramErr);
}

TEST_F(ProcessesTest, ATestGivesTheCurrentProcessASignatureUntilTheReset) {
  platform::appleevents::setProcessSignatureForTests(FOUR_CHAR_CODE("QLMN"));
  ProcessSerialNumber self{0, kCurrentProcess};
  ProcessInfoRec info{};
  info.processInfoLength = sizeof info;
  ASSERT_EQ(GetProcessInformation(&self, &info), noErr);
  EXPECT_EQ(info.processSignature, FOUR_CHAR_CODE("QLMN"));
  platform::resetForTests();
  ASSERT_EQ(GetProcessInformation(&self, &info), noErr);
  EXPECT_EQ(info.processSignature, FOUR_CHAR_CODE("????"));
}

}  // namespace
