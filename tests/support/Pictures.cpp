/*
 * Takes the output folder from the environment variable when it is set and non-empty, else a
 * "pictures" folder under the test's temporary folder, creates it, and writes the window there as
 * a PNG.
 */
#include "Pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/Display.h"

namespace testsupport {

std::filesystem::path saveWindowPicture(WindowRef window, const std::string& name) {
  const char* chosen = std::getenv("CAMLINK_TEST_PICTURES");
  std::filesystem::path folder = chosen != nullptr && *chosen != '\0'
                                     ? std::filesystem::path(chosen)
                                     : std::filesystem::path(::testing::TempDir()) / "pictures";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::path file = folder / (name + ".png");
  // A null window only records a failure: the write is still attempted and the path is returned
  // either way.
  EXPECT_NE(window, nullptr) << name << ": no window shows";
  EXPECT_TRUE(platform::display::writeWindowPng(window, file)) << "cannot write " << file;
  return file;
}

std::filesystem::path saveFrontWindowPicture(const std::string& name) {
  return saveWindowPicture(FrontWindow(), name);
}

}  // namespace testsupport
