#include "Pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "MacWindows.h"
#include "platform/display/Display.h"

namespace testsupport {

std::filesystem::path saveFrontWindowPicture(const std::string& name) {
  const char* chosen = std::getenv("CAMLINK_TEST_PICTURES");
  std::filesystem::path folder = chosen != nullptr && *chosen != '\0'
                                     ? std::filesystem::path(chosen)
                                     : std::filesystem::path(::testing::TempDir()) / "pictures";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::path file = folder / (name + ".png");
  EXPECT_NE(FrontWindow(), nullptr) << name << ": no window shows";
  EXPECT_TRUE(platform::display::writeWindowPng(FrontWindow(), file)) << "cannot write " << file;
  return file;
}

}  // namespace testsupport
