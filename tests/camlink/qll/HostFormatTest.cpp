// format erases a card and nothing else: a folder, a file or a name that is
// not there is refused before any camera is reached, on every kind of
// camera, and a card the camera does not have is said to be missing.
#include <functional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "QllFixture.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ReflexWorld.h"
#include "sim/compact/MemoryCard.h"

namespace qlltest {
namespace {

using namespace sim::host;
using sim::reflex::Driver;

std::size_t filesIn(const sim::compact::CardFolder& folder) {
  std::size_t files = folder.files.size();
  for (const sim::compact::CardFolder& inner : folder.folders) files += filesIn(inner);
  return files;
}

// A camera of each kind: how it is chosen, a file of its card, and what is
// on its card (files or objects) and what it received, as the emulated
// world sees them.
struct CameraKind {
  const char* model;
  std::string file;
  std::function<std::size_t()> held;
  std::function<bool()> reached;
};

TEST_F(HostTest, FormatErasesACardAndNothingElse) {
  auto ptp = makeSamplePtpCamera();
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  const std::string list = plugReflexWorld();
  const sim::reflex::Volume& reflexCard = sim::reflex::camera(Driver::kUSB, 0).volumes.at(0);
  const CameraKind kinds[] = {
      {"Quill 300", "A:\\DCIM\\100QUILL\\IMG_0001.JPG",
       [&] { return filesIn(camera->camera().card(kSampleDrive)->root()); },
       [&] { return !camera->camera().received().empty(); }},
      {"Vorel Quill 600", "A:\\DCIM\\100VOREL\\IMG_0001.JPG", [&] { return ptp->camera().objects().size(); },
       [&] { return !ptp->camera().received().empty(); }},
      {"Vorel Orva W12", "A:\\" + reflexCard.files.begin()->first, [&] { return reflexCard.files.size(); },
       [] { return !sim::reflex::calls(Driver::kUSB).empty(); }},
  };
  for (const CameraKind& kind : kinds) {
    SCOPED_TRACE(kind.model);
    const std::vector<std::string> camera = {"--camera", cameraNumber(list, kind.model)};
    const std::size_t before = kind.held();
    ASSERT_GT(before, 0u);
    recordFromNow(*this->camera);
    ptp->camera().setRecording(true);
    ptp->camera().clearReceived();
    sim::reflex::clearCalls(Driver::kUSB);
    expectRuns(
        {
            {{"--yes", "format", "A:\\DCIM"}, kExitUsage, "A:\\DCIM: format erases a whole card; name the card alone"},
            {{"--yes", "format", "a:/dcim/"}, kExitUsage, "format erases a whole card"},
            {{"--yes", "format", "A:\\NO_SUCH_FOLDER"}, kExitUsage, "format erases a whole card"},
            {{"--yes", "format", kind.file}, kExitUsage, "format erases a whole card"},
            {{"format", "A:\\DCIM"}, kExitUsage, "format erases a whole card"},
        },
        camera);
    EXPECT_FALSE(kind.reached()) << "a camera was reached";
    EXPECT_EQ(kind.held(), before);
    expectRuns({{{"--yes", "format", "b:"}, kExitCameraFailed, "cannot format B:\\: there is no card B:"}}, camera);
    EXPECT_EQ(kind.held(), before);
    expectRuns({{{"--yes", "format", "a:\\"}, kExitOK, "A:\\ formatted"}}, camera);
    EXPECT_LT(kind.held(), before) << "the card was not formatted";
  }
}

}  // namespace
}  // namespace qlltest
