// Camera paths: what the host refuses before the camera sees anything (no
// card, ".", "..", nothing at all, more than every command can name), a path
// ending in a separator, which names a folder, a card the camera does not
// have, and names longer than a camera's card holds.
#include <filesystem>
#include <fstream>
#include <functional>

#include "CameraPathRules.h"
#include "EmulatedWorld.h"
#include "HostFixture.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ReflexWorld.h"
#include "sim/compact/MemoryCard.h"

namespace qlltest {
namespace {

using namespace sim::host;
using sim::reflex::Driver;

// "A:\DCIM\" and N's up to `chars` characters.
std::string pathOf(std::size_t chars) { return "A:\\DCIM\\" + std::string(chars - 8, 'N'); }

class HostPathsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    local = folder + "/small.jpg";
    std::ofstream(local, std::ios::binary) << "a small picture";
  }

  // What is on the sample card: every file's path, and the free space.
  std::string cardContents() {
    std::optional<sim::compact::MemoryCard> card = camera->camera().card(kSampleDrive);
    std::string contents = std::to_string(card->freeBytes());
    std::function<void(const sim::compact::CardFolder&, const std::string&)> walk = [&](const auto& at, auto path) {
      for (const sim::compact::CardFile& file : at.files) contents += " " + path + file.name;
      for (const sim::compact::CardFolder& inner : at.folders) walk(inner, path + inner.name + "\\");
    };
    walk(card->root(), "");
    return contents;
  }

  std::string local;  // a small local file to upload
};

struct RefusedCase {
  std::vector<std::string> args;
  const char* says;
};

TEST_F(HostPathsTest, PathsNoCardCanHoldAreRefusedBeforeTheCameraSeesThem) {
  const std::string image = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
  const std::string tooLong = pathOf(kMostCameraPathChars + 1);
  const std::string copy = folder + "/copy.jpg";
  const RefusedCase cases[] = {
      {{"put", local, "A:\\DCIM\\100QUILL\\.."}, "no . or .."},
      {{"put", local, "A:/DCIM/./IMG_0009.JPG"}, "no . or .."},
      {{"get", "A:\\DCIM\\..\\DCIM\\100QUILL\\IMG_0001.JPG", copy}, "no . or .."},
      {{"ls", "A:\\DCIM\\100QUILL\\."}, "no . or .."},
      {{"rm", image, "A:\\DCIM\\100QUILL\\..\\IMG_0002.JPG"}, "no . or .."},
      {{"mkdir", "A:\\DCIM\\.."}, "no . or .."},
      {{"rmdir", "A:\\DCIM\\100QUILL\\.."}, "no . or .."},
      {{"format", "--yes", ".."}, "begins with its card"},
      {{"ls", ""}, "the camera path is empty"},
      {{"get", "", copy}, "the camera path is empty"},
      {{"put", local, ""}, "the camera path is empty"},
      {{"put", local, "IMG_0009.JPG"}, "IMG_0009.JPG: a camera path begins with its card"},
      {{"mkdir", "DCIM/101QUILL"}, "DCIM\\101QUILL: a camera path begins with its card"},
      {{"put", local, tooLong}, "has 1023 characters; a camera path has at most 1022"},
      {{"mkdir", tooLong}, "at most 1022"},
      {{"ls", tooLong}, "at most 1022"},
      {{"rm", tooLong}, "at most 1022"},
      {{"get", tooLong, copy}, "at most 1022"},
  };
  const std::string before = cardContents();
  for (const RefusedCase& c : cases) {
    std::string line = testing::PrintToString(c.args);
    EXPECT_EQ(run(c.args), kExitUsage) << line << "\n" << out << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << line << "\n" << err;
    EXPECT_TRUE(camera->camera().received().empty()) << line << ": the camera was reached";
    camera->camera().clearReceived();
  }
  EXPECT_EQ(cardContents(), before);
  EXPECT_FALSE(std::filesystem::exists(copy));
}

// A path ending in a separator names a folder, in every command that takes
// a camera path: a file of that name is not what it names, and nothing of it
// is deleted, downloaded, replaced or sent. A folder's and a card's own
// separator keep their meaning, and a run of separators is one.
TEST_F(HostPathsTest, APathEndingInASeparatorNamesAFolderInEveryCommand) {
  const std::string in = "A:\\DCIM\\100QUILL\\";
  const std::string image = in + "IMG_0001.JPG";
  const std::string copy = folder + "/copy.jpg";
  const std::string fileNotFolder = "\\: a file, not a folder (a path ending in \\ names a folder)";
  const std::string notAFolder = "IMG_0001.JPG" + fileNotFolder;
  const std::string noFileToMake = "\\: a path ending in \\ names a folder; name the file to make without it";
  struct Row {
    std::vector<std::string> args;
    int exitCode;
    std::string says;  // in err
  } refused[] = {
      {{"rm", image + "\\"}, kExitCameraFailed, "cannot delete " + in + notAFolder},
      {{"rm", "A:/DCIM/100QUILL/IMG_0001.JPG/"}, kExitCameraFailed, "cannot delete " + in + notAFolder},
      {{"rm", image + "\\\\"}, kExitCameraFailed, "cannot delete " + in + notAFolder},
      {{"rm", in + "img_0001.jpg\\"}, kExitCameraFailed, "cannot delete " + in + "img_0001.jpg" + fileNotFolder},
      {{"get", image + "\\", copy}, kExitCameraFailed, in + notAFolder},
      {{"ls", image + "\\"}, kExitCameraFailed, "cannot list " + in + notAFolder},
      {{"rmdir", image + "\\"}, kExitCameraFailed, "cannot remove " + in + notAFolder},
      {{"mkdir", image + "\\"}, kExitCameraFailed, "cannot create " + in + notAFolder},
      {{"put", local, image + "\\"}, kExitUsage, image + noFileToMake},
      {{"--force", "put", local, image + "/"}, kExitUsage, image + noFileToMake},
      {{"put", local, in + "NEW.JPG\\"}, kExitUsage, in + "NEW.JPG" + noFileToMake},
      {{"put", local, in}, kExitUsage, "A:\\DCIM\\100QUILL" + noFileToMake},
      {{"rm", in}, kExitCameraFailed, "cannot delete A:\\DCIM\\100QUILL: it is a folder (rmdir removes an empty folder)"},
  };
  const std::string before = cardContents();
  for (const Row& row : refused) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    EXPECT_EQ(run(row.args), row.exitCode) << out << err;
    EXPECT_NE(err.find("camlink-host: " + row.says + "\n"), std::string::npos) << err;
    EXPECT_EQ(out, "");
  }
  EXPECT_EQ(cardContents(), before);
  EXPECT_FALSE(std::filesystem::exists(copy));
  const std::string gotten = image + " -> ";
  expectRuns({
      {{"ls", in}, kExitOK, "A:\\DCIM\\100QUILL:\n  IMG_0001.JPG"},
      {{"ls", "A:\\"}, kExitOK, "DCIM             folder"},
      {{"mkdir", "A:\\DCIM\\NEW\\"}, kExitOK, "A:\\DCIM\\NEW created\n"},
      {{"rmdir", "A:/DCIM//NEW/"}, kExitOK, "A:\\DCIM\\NEW removed\n"},
      {{"get", "A:\\DCIM\\\\100QUILL\\IMG_0001.JPG", copy}, kExitOK, gotten.c_str()},
  });
  EXPECT_EQ(cardContents(), before);
}

// The same on a PTP camera, whose names compare byte by byte.
TEST_F(HostPathsTest, APtpFileNamedWithASeparatorAtItsEndIsNotDeleted) {
  auto ptp = makeSamplePtpCamera();
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  const std::size_t objects = ptp->camera().objects().size();
  expectRuns({{{"rm", "A:\\DCIM\\100VOREL\\IMG_0001.JPG\\"},
               kExitCameraFailed,
               "cannot delete A:\\DCIM\\100VOREL\\IMG_0001.JPG\\: a file, not a folder"}},
             {"--ptp", "--camera", "2"});
  EXPECT_EQ(ptp->camera().objects().size(), objects);
}

TEST_F(HostPathsTest, TheLongestPathReachesTheCameraWhichAnswersForItsCard) {
  // 1022 characters go to the camera; its card holds no path of more than
  // 255, and it says so. A put first looks for the name on the card, in a
  // listing of its folder, which a compact camera cannot take for so long a
  // path.
  const std::string before = cardContents();
  expectRuns({
      {{"put", local, pathOf(kMostCameraPathChars)}, kExitCameraFailed, "looking at the path: the camera did not take the request"},
      {{"mkdir", pathOf(256)}, kExitCameraFailed, "the camera rejected the request"},
      {{"rm", pathOf(kMostCameraPathChars)}, kExitCameraFailed, "deleted 0 of 1"},
  });
  EXPECT_EQ(cardContents(), before);
}

TEST_F(HostPathsTest, AnEmptyCaptureFolderIsRefusedAndNothingIsShot) {
  expectRuns({{{"capture", ""}, kExitUsage, "the LOCAL-FOLDER given is empty"}});
  EXPECT_EQ(camera->camera().releaseStatus().lastSequenceId, 0u) << "the camera shot";
  EXPECT_FALSE(camera->camera().releaseStatus().releaseControl);
}

TEST_F(HostPathsTest, ACardTheCameraDoesNotHaveIsSaidToBeMissing) {
  expectRuns({
      {{"ls", "B:"}, kExitCameraFailed, "cannot list B:\\: there is no card B:"},
      {{"ls", "b:/"}, kExitCameraFailed, "there is no card B:"},
      {{"ls", "a:"}, kExitOK, "DCIM             folder"},
  });
}

TEST_F(HostPathsTest, APtpPutWithoutACardSaysSoAndAMissingCardToo) {
  auto ptp = makeSamplePtpCamera();
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  const std::size_t objects = ptp->camera().objects().size();
  expectRuns(
      {
          {{"put", local, "X.JPG"}, kExitUsage, "X.JPG: a camera path begins with its card"},
          {{"ls", "B:"}, kExitCameraFailed, "there is no card B:"},
      },
      {"--ptp", "--camera", "2"});
  EXPECT_EQ(ptp->camera().objects().size(), objects);
}

// A reflex card holds paths of up to 255 characters: one of that length goes
// up, is listed, comes back and is deleted; one more is refused by the card.
TEST_F(HostPathsTest, AReflexCardTakesOnlyWhatItCanGiveBack) {
  std::FILE* said = std::tmpfile();
  plugReflexCameras(said);
  std::fclose(said);
  const std::vector<std::string> w12 = {"--reflex", "--camera", "6"};
  auto& card = sim::reflex::camera(Driver::kUSB, 0).volumes.at(0);
  const auto filesBefore = card.files;
  const auto foldersBefore = card.folders;
  expectRuns(
      {
          {{"put", local, pathOf(256)}, kExitCameraFailed, "uploading: the path is longer than the card holds"},
          {{"put", local, pathOf(kMostCameraPathChars)}, kExitCameraFailed, "longer than the card holds"},
          {{"mkdir", pathOf(256)}, kExitCameraFailed, "creating the folder: the path is longer than the card holds"},
      },
      w12);
  EXPECT_EQ(card.files, filesBefore);
  EXPECT_EQ(card.folders, foldersBefore);

  const std::string longest = pathOf(255);
  const std::string copy = folder + "/back.jpg";
  expectRuns(
      {
          {{"put", local, longest}, kExitOK, longest.c_str()},
          {{"ls", "A:\\DCIM"}, kExitOK, longest.c_str() + 8},
          {{"get", longest, copy}, kExitOK, copy.c_str()},
          {{"rm", longest}, kExitOK, "deleted"},
      },
      w12);
  std::ifstream back(copy, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "a small picture");
  EXPECT_EQ(card.files, filesBefore);
}

}  // namespace
}  // namespace qlltest
