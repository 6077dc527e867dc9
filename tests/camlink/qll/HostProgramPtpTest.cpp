// The host program itself, run as a person runs it: with the emulated world
// it opens the world's own resource file, so the library, whose bundle lists
// no PTP camera, still lists and opens the emulated PTP camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "HostProgram.h"
#include "SampleCamera.h"

namespace qlltest {
namespace {

TEST(HostProgramPtpTest, TheEmulatedWorldsPtpCameraIsListedAndOpened) {
  char pattern[] = "/tmp/camlink-program-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path folder = pattern;

  ProgramRun list = runHostProgram({"--ptp", "list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_NE(list.out.find("2  Vorel Quill 600"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("product 0x3337"), std::string::npos) << list.out;

  const std::filesystem::path copy = folder / "copy.jpg";
  ProgramRun get = runHostProgram({"--ptp", "--camera", "2", "get", "A:\\DCIM\\100VOREL\\IMG_0002.JPG", copy.string()});
  EXPECT_EQ(get.exitCode, 0) << get.err;
  // The picture as the emulated camera holds it.
  auto picture = sim::host::makeSamplePtpCamera()->camera().findObject(0x00010001, "DCIM\\100VOREL\\IMG_0002.JPG");
  ASSERT_TRUE(picture);
  std::shared_ptr<const sim::ptp::Bytes> expected = picture->bytes();
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(readFile(copy.string()), std::string(expected->begin(), expected->end()));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qlltest
