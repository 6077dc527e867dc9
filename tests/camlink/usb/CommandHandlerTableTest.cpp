// The command task's seam to its handlers: it runs the handler that the
// installed table gives for the record's type, and none without a table.
#include <gtest/gtest.h>

#include "platform/PlatformTesting.h"
#include "testing/CamlinkTesting.h"
#include "usb/CompactCommand.h"

namespace camlink {
namespace {

// recordingHandler sets this to the command it was given, so a test can tell whether a handler ran
// and on which record; SetUp clears all three globals before each test.
MyCommandPtr gHandled = nullptr;
SInt32 gHandlerResult = 0;
SInt32 gCheckResult = 0;

SInt32 recordingHandler(MyCommandPtr cmd_Ptr) {
  gHandled = cmd_Ptr;
  return gHandlerResult;
}
SInt32 notificationCheck() { return gCheckResult; }

// byType is indexed by the type minus kFirstCommandType; going by the rows below, the second
// member lets kCmdExitPlayBackMode run with a null parameter while kCmdQuery needs one, and types
// not set, such as kCmdGetBuzzerSetting, keep the zero entry.
constexpr CommandHandlerTable kTable = [] {
  CommandHandlerTable table{};
  table.byType[kCmdQuery - kFirstCommandType] = {recordingHandler, false};
  table.byType[kCmdExitPlayBackMode - kFirstCommandType] = {recordingHandler, true};
  table.notificationCheck = notificationCheck;
  return table;
}();

class CommandHandlerTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHandled = nullptr;
    gHandlerResult = 0;
    gCheckResult = 0;
  }
  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
  }

  // Any non-NULL interface: the command task only checks that there is one.
  UInt32 word = 0;
  QLUSBInterfaceHandle intf = reinterpret_cast<QLUSBInterfaceHandle>(&word);
};

TEST_F(CommandHandlerTableTest, WithoutATableEveryCommandEndsWithMinusOne) {
  for (MyCommandType type : {kCmdQuery, kCmdExitPlayBackMode, kCmdSetCustomizeData}) {
    MyCommand cmd{type, intf, &word, 0};
    // With no table installed, CommandTask answers -1 and sets errCode to all ones, whatever the
    // type.
    EXPECT_EQ(CommandTask(&cmd), -1) << type;
    EXPECT_EQ(cmd.errCode, 0xFFFFFFFFu) << type;
  }
  EXPECT_EQ(gHandled, nullptr);
  // Without a table there is no check to run first, so the keep-alive is tried and fails, as no
  // camera is open.
  EXPECT_EQ(QLUSBKeepDeviceOn_Cmd(), SInt32(kQLUSBCommandFailed)) << "no check, and no camera for the keep-alive";
}

TEST_F(CommandHandlerTableTest, TheInstalledTableDecidesTheHandler) {
  InstallCommandHandlers(&kTable);
  struct Row {
    const char* what;
    MyCommandType type;
    bool withParam;
    SInt32 handlerResult;
    OSStatus expected;
    UInt32 expectedErrCode;
    bool handled;
  };
  // A handler's failure reaches the caller as -1 while errCode keeps the handler's own -3, which
  // is 0xFFFFFFFD; refusals before any handler runs leave 0xFFFFFFFF.
  const Row rows[] = {
      {"handler succeeds", kCmdQuery, true, 0, 0, 0, true},
      {"handler fails", kCmdQuery, true, -3, -1, UInt32(-3), true},
      {"argument missing", kCmdQuery, false, 0, -1, 0xFFFFFFFF, false},
      {"runs without argument", kCmdExitPlayBackMode, false, 0, 0, 0, true},
      {"type without handler", kCmdGetBuzzerSetting, true, 0, -1, 0xFFFFFFFF, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    gHandled = nullptr;
    gHandlerResult = row.handlerResult;
    MyCommand cmd{row.type, intf, row.withParam ? &word : nullptr, 0};
    EXPECT_EQ(CommandTask(&cmd), row.expected);
    EXPECT_EQ(cmd.errCode, row.expectedErrCode);
    EXPECT_EQ(gHandled, row.handled ? &cmd : nullptr);
  }
}

TEST_F(CommandHandlerTableTest, KeepAliveRunsTheTablesCheckFirst) {
  InstallCommandHandlers(&kTable);
  for (SInt32 check : {0, -1}) {
    gCheckResult = check;
    // A check answer of 0 or -1 is returned as it is, and no keep-alive is sent.
    EXPECT_EQ(QLUSBKeepDeviceOn_Cmd(), check) << "no keep-alive is sent";
  }
  gCheckResult = 1;
  // Any other check answer, here 1, lets the keep-alive run, and it fails because no camera is
  // open.
  EXPECT_EQ(QLUSBKeepDeviceOn_Cmd(), SInt32(kQLUSBCommandFailed)) << "the keep-alive, with no camera open";
}

}  // namespace
}  // namespace camlink
