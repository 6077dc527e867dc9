// Until the dialog windows exist, each answers as a cancelled dialog does.
#include "dialogs/DialogWindows.h"

#include <gtest/gtest.h>

namespace camlink {
namespace {

TEST(DialogWindowsTest, PortSelectionsAnswerCancelWithSpeedAndLocationCleared) {
  SInt16 port = 4;
  SInt16 speed = 0x3113;
  SInt16 locatAddr = 0x1200;
  EXPECT_FALSE(PortSelectDialog(&port, &speed, &locatAddr));
  EXPECT_EQ(port, 4);
  EXPECT_EQ(speed, 0);
  EXPECT_EQ(locatAddr, 0);

  SInt32 selecter = 0x7FFFFFFF;
  speed = 0x3113;
  locatAddr = 0x1200;
  EXPECT_FALSE(NBKIT_PortSelectDialog(&selecter, &speed, &locatAddr));
  EXPECT_EQ(selecter, 0x7FFFFFFF);
  EXPECT_EQ(speed, 0);
  EXPECT_EQ(locatAddr, 0);
}

TEST(DialogWindowsTest, CameraInformationWindowAnswersCancel) { EXPECT_FALSE(DoCameraInfoWindowFromNib()); }

}  // namespace
}  // namespace camlink
