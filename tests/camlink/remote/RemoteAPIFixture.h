// Fixture of the remote-API layer's tests: the USB runtime and the layer
// started as the library starts them, a camera on the bus that the test
// opens with OpenRemoteAPI_X, and the command handlers of this area installed
// (CommandHandlersInstalled.cpp). A test may install a PTP link of its own
// (FakePTPLink) or a command table that records what was posted
// (RecordedCommands); both are put back at the end.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../usb/CompactTransportFixture.h"
#include "CompactCommandFixture.h"
#include "QLErrors.h"
#include "platform/RunLoopTasks.h"
#include "remote/APIRecords.h"
#include "remote/CompactCommandHandlers.h"
#include "remote/PTPEntryPoints.h"
#include "remote/RemoteAPI.h"
#include "usb/CameraType.h"
#include "usb/CompactCommand.h"
#include "usb/DeviceList.h"
#include "usb/USBRuntime.h"

namespace camlink::test {

template <class Device>
class RemoteAPITest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Create_X(), noErr);
    ASSERT_EQ(InitAPI(), 0);
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(device), 0u);
  }

  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
  }

  void open() {
    ASSERT_EQ(OpenRemoteAPI_X(kProductIDQuill300), 0);
    ASSERT_TRUE(GetOpenFalg());
  }

  std::shared_ptr<Device> device = makeDevice<Device>();
};

using EmulatedCameraAPITest = RemoteAPITest<sim::compact::VirtualCompactCamera>;

// The commands posted while installed, by type, each seen on its command task
// by `inspect` (when set) while the poster waits; every command answers 0.
class RecordedCommands {
 public:
  RecordedCommands() {
    for (auto& entry : table_.byType) entry = {&record, true};
    table_.notificationCheck = [] { return SInt32(1); };
    current_ = this;
    InstallCommandHandlers(&table_);
  }
  ~RecordedCommands() {
    InstallCompactCommandHandlers();
    current_ = nullptr;
  }

  std::vector<MyCommandType> types() {
    std::lock_guard guard(mutex_);
    return types_;
  }
  std::function<void(MyCommand&)> inspect;

 private:
  static SInt32 record(MyCommandPtr cmd) {
    RecordedCommands* self = current_;
    {
      std::lock_guard guard(self->mutex_);
      self->types_.push_back(cmd->type);
    }
    if (self->inspect) self->inspect(*cmd);
    cmd->errCode = 0;
    return 0;
  }

  static inline RecordedCommands* current_ = nullptr;
  CommandHandlerTable table_{};
  std::mutex mutex_;
  std::vector<MyCommandType> types_;
};

// A PTP link whose every operation records its name and answers `status`;
// a test replaces single entries for what it checks. Installed while alive.
class FakePTPLink {
 public:
  FakePTPLink() {
    current_ = this;
    entries = recordingEntries();
    InstallPTPEntryPoints(&entries);
  }
  ~FakePTPLink() {
    InstallPTPEntryPoints(nullptr);
    current_ = nullptr;
  }

  static void called(const char* name) { current_->calls.emplace_back(name); }
  static SInt32 answer() { return current_->status; }

  PTPEntryPoints entries;
  std::vector<std::string> calls;
  SInt32 status = 0;

 private:
  static PTPEntryPoints recordingEntries();
  static inline FakePTPLink* current_ = nullptr;
};

}  // namespace camlink::test
