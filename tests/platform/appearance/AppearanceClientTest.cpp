/*
 * Checks that RegisterAppearanceClient records the program as an appearance client, returns noErr
 * again when repeated, and that the platform's test reset forgets the registration.
 */
#include <gtest/gtest.h>

#include "Appearance.h"
#include "platform/appearance/AppearanceTesting.h"

namespace {

TEST(AppearanceClientTest, RegisteringIsRecordedAndMayBeRepeated) {
  platform::appearance::resetForTests();
  EXPECT_FALSE(platform::appearance::isAppearanceClient());
  EXPECT_EQ(RegisterAppearanceClient(), noErr);
  EXPECT_TRUE(platform::appearance::isAppearanceClient());
  EXPECT_EQ(RegisterAppearanceClient(), noErr);
  EXPECT_TRUE(platform::appearance::isAppearanceClient());
  platform::appearance::resetForTests();
  EXPECT_FALSE(platform::appearance::isAppearanceClient());
}

}  // namespace
