// Remote shooting on every emulated reflex camera through the host: the
// shot, the image on the disk as the driver released it, release control
// ended afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "HostFixture.h"
#include "sim/ReflexWorld.h"

namespace qlltest {
namespace {

using namespace sim::host;
using sim::reflex::Driver;

std::vector<UInt8> diskFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A reflex camera of the emulated world: its name in `list` and where its
// driver keeps it (in the order the world plugs them).
struct ReflexShot {
  const char* model;
  Driver driver;
  std::size_t index;
};

TEST_F(HostTest, CaptureSavesTheReleasedImageOnEveryReflexCamera) {
  const std::string list = plugReflexWorld();
  const ReflexShot shots[] = {
      {"Vorel Orva W12", Driver::kUSB, 0},          {"Vorel Orva R230", Driver::kFireWire, 0},
      {"Vorel Orva R250", Driver::kFireWireR240, 0}, {"Vorel Orva R210", Driver::kFireWire, 1},
      {"Vorel Orva R220", Driver::kFireWire, 2},
  };
  for (const ReflexShot& shot : shots) {
    SCOPED_TRACE(shot.model);
    const std::string local = folder + "/" + cameraNumber(list, shot.model);
    std::filesystem::create_directory(local);
    ASSERT_EQ(run({"--camera", cameraNumber(list, shot.model), "capture", local}), kExitOK) << out << err;
    EXPECT_NE(out.find("saved as " + local + "/capture.jpg\n"), std::string::npos) << out;
    const sim::reflex::Camera& camera = sim::reflex::camera(shot.driver, shot.index);
    ASSERT_FALSE(camera.releasedImage.empty()) << "the camera released nothing";
    EXPECT_EQ(diskFile(local + "/capture.jpg"), camera.releasedImage);
    EXPECT_FALSE(camera.releaseActive) << "release control was left on";
    // A second shot keeps the first image and takes the next free name.
    ASSERT_EQ(run({"--camera", cameraNumber(list, shot.model), "capture", local}), kExitOK) << out << err;
    EXPECT_NE(out.find("saved as " + local + "/capture-1.jpg\n"), std::string::npos) << out;
    EXPECT_EQ(diskFile(local + "/capture-1.jpg"), camera.releasedImage);
  }
}

}  // namespace
}  // namespace qlltest
