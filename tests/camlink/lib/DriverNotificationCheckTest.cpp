// The driver-list check: the registered procedure hears whether the device
// task's camera is there.
#include "lib/DriverNotificationCheck.h"

#include <gtest/gtest.h>

#include "tools/LibraryRuntime.h"

namespace camlink {
namespace {

UInt32 gLastId = 0;

void* recordingNotification(void* param) {
  gLastId = static_cast<DriverNotificationRecord*>(param)->id;
  return nullptr;
}

TEST(DriverNotificationCheckTest, CheckReportsMissingInterfaceWithoutDeviceTask) {
  ThreadEntryUPP upp = CreateCBPointer(recordingNotification);
  InitDriverNotification(1, upp, 0);
  EXPECT_EQ(CheckDriverNotification(), 0);
  EXPECT_EQ(gLastId, 2u);
  resetLibraryRuntimeForTests();
  DestroyCBPointer(upp);
}

}  // namespace
}  // namespace camlink
