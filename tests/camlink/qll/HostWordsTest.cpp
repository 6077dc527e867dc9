// The host says the right thing: every status in words, the clock and the
// battery as a person reads them, one name for each path, results on out and
// messages on err, and every option either taken or refused.
#include <set>

#include "BundleIdentifiers.h"
#include "EmulatedWorld.h"
#include "HostFixture.h"
#include "HostSession.h"
#include "lib/ErrorConversion.h"
#include "ptp/PTPStatus.h"
#include "sim/ReflexWorld.h"

namespace qlltest {
namespace {

using namespace sim::host;

// What a status of no known meaning says.
constexpr const char* kOnlyWhere = "failed (its status";

TEST(HostStatusWords, EveryStatusTheHostCanMeetIsSaidInWords) {
  struct Case {
    camlink::qlError status;
    const char* words;
  } cases[] = {
      {0x02000002, "the camera could not do it"},
      {0x02000003, "short of memory"},
      {0x02000005, "the camera cancelled"},
      {0x02000007, "does not offer it"},
      {0x02000020, "refused to change it"},
      {0x02000022, "no such file or folder on the camera"},
      {0x02000029, "write-protected"},
      {0x0200002A, "the card is full"},
      {0x02000040, "the folder it should be in does not exist"},
      {0x02000060, "rejected the request"},
      {0x02000065, "stream procedure"},
      {0x02000080, "no camera on that port"},
      {0x02000081, "busy"},
      {0x02000083, "too hot"},
      {0x02000087, "no card in that slot"},
      {0x02000088, "denied access"},
      {0x020000C0, "the system failed"},
      {0x020000C1, "no connection with the camera"},
      {camlink::qlError(-8), "did not answer"},
      {camlink::qlError(-15), "refused to wake up"},
      {camlink::qlError(0xE000404F), "did not take the request"},  // a USB pipe stalled
      {sim::reflex::kDrvNotFound, "no such file, folder or card"},
      {sim::reflex::kDrvExists, "of that name exists"},
      {sim::reflex::kDrvNotEmpty, "not empty"},
      {sim::reflex::kDrvCardFull, "the card is full"},
      {sim::reflex::kDrvIsFolder, "that is a folder"},
      {sim::reflex::kDrvNameTooLong, "longer than the card holds"},
      {sim::reflex::kDrvNoPlugin, "no settings window"},
  };
  for (const Case& c : cases) {
    std::string text = statusText(c.status);
    EXPECT_NE(text.find(c.words), std::string::npos) << std::hex << c.status << ": " << text;
  }

  // Whatever the library's conversion gives, from the camera's statuses,
  // the platform's and transport's codes the layers below report and the
  // PTP response codes, has words of its own, not only where it came from.
  std::set<camlink::qlError> met;
  for (SInt32 low : {0x02, 0x03, 0x05, 0x07, 0x20, 0x21, 0x22, 0x29, 0x2A, 0x2B, 0x40, 0x41, 0x44, 0x60, 0x65, 0x80,
                     0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0xC0, 0xC1}) {
    met.insert(camlink::ConvertAPIError(SInt32(camlink::kQLErrorBase) + low));
  }
  for (SInt32 code : {-1,   -2,   -3,   -4,   -5,   -6,   -7,   -8,   -9,   -10,  -11,  -12,  -13,  -14, -15,
                      -20,  -22,  -34,  -36,  -43,  -99,  -100, -101, -102, -103, -104, -105, -108, -110,
                      -123, -196, -197, -198, -199}) {
    met.insert(camlink::ConvertAPIError(code));
  }
  for (UInt32 response = 0x2000; response <= 0x2020; ++response) {
    met.insert(camlink::ConvertAPIError(SInt32(camlink::PTPResponseCodeToQLErrorCode(response))));
  }
  for (UInt32 response = 0xA000; response <= 0xA008; ++response) {
    met.insert(camlink::ConvertAPIError(SInt32(camlink::PTPResponseCodeToQLErrorCode(response))));
  }
  met.erase(0);
  for (camlink::qlError status : met) {
    std::string text = statusText(status);
    EXPECT_EQ(text.find(kOnlyWhere), std::string::npos) << std::hex << status << ": " << text;
    EXPECT_EQ(text.find("code "), std::string::npos) << std::hex << status << ": " << text;
  }
  // One of no known meaning is no bare number either.
  EXPECT_EQ(statusText(0x02000031), "the camera failed (its status 0x02000031)");
}

TEST_F(HostTest, InfoSaysTheBatteryClockAndCardsAsAPersonReadsThem) {
  sim::reflex::Camera reflex = sim::reflex::makeCamera(0xA001, "Vorel Orva W12");
  reflex.port.type = camlink::kDsPortTypeReflexUSB;
  sim::reflex::plug(sim::reflex::Driver::kUSB, reflex);
  ASSERT_EQ(run({"info"}), kExitOK) << err;
  EXPECT_NE(out.find("Battery:  battery full\n"), std::string::npos) << out;
  ASSERT_EQ(run({"--camera", "2", "info"}), kExitOK) << err;
  EXPECT_NE(out.find("Clock:    2026-05-01 12:00:00\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Battery:  mains adapter\n"), std::string::npos) << out;
  // The driver counts the card's 64000 and 32000 in kilobytes.
  EXPECT_NE(out.find("A:   31 MB free of 62 MB\n"), std::string::npos) << out;
}

// Every reflex model of the emulated world carries a card of 64000 KB with
// 32000 KB free, whichever unit its driver counts it in (kilobytes, bytes;
// setui_r220's model also in kilobytes when its function information says
// so): info says it in whole megabytes.
TEST_F(HostTest, InfoSaysEveryReflexModelsCardAsItHolds) {
  std::FILE* said = std::tmpfile();
  plugReflexCameras(said);
  std::fclose(said);
  sim::reflex::Camera kilobytes =
      sim::reflex::makeCamera(0xB004, "Vorel Orva R220 in KB", camlink::kSetuiR220BundleIdentifier);
  kilobytes.port.type = camlink::kDsPortTypeFireWire;
  sim::reflex::reportSpaceInKilobytes(kilobytes, true);
  sim::reflex::plug(sim::reflex::Driver::kFireWire, kilobytes);
  ASSERT_EQ(run({"list"}), kExitOK) << err;
  const std::string list = out;
  for (const char* model : {"Vorel Orva W12", "Vorel Orva R230", "Vorel Orva R250", "Vorel Orva R210",
                            "Vorel Orva R220", "Vorel Orva R220 in KB"}) {
    SCOPED_TRACE(model);
    ASSERT_EQ(run({"--camera", cameraNumber(list, model), "info"}), kExitOK) << err;
    EXPECT_NE(out.find(std::string("Model:    ") + model + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("A:   31 MB free of 62 MB\n"), std::string::npos) << out;
  }
}

TEST_F(HostTest, PathsAreSpelledOneWayOnEveryCamera) {
  for (const char* card : {"A:", "A:\\", "a:/"}) {
    ASSERT_EQ(run({"ls", card}), kExitOK) << card << err;
    EXPECT_NE(out.find("DCIM             folder"), std::string::npos) << card << out;
  }
  expectRuns({
      {{"ls", "A:/DCIM/100QUILL"}, kExitOK, "IMG_0002.JPG"},
      {{"ls", "A:\\DCIM\\NONE"}, kExitCameraFailed, "nothing of that name"},
      {{"ls", "A:\\DCIM\\100QUILL\\IMG_0001.JPG"}, kExitCameraFailed, "it is a file"},
  });
}

TEST_F(HostTest, OptionsStandAnywhereOrAreRefused) {
  expectRuns({
      {{"--version"}, kExitOK, "camlink-host "},
      {{"-h"}, kExitOK, "usage: camlink-host"},
      {{"info", "--camera", "2"}, kExitNoCamera, "there is no camera 2"},
      {{"ls", "--bogus"}, kExitUsage, "unknown option --bogus"},
      {{"--camera", "1", "--port", "0x0101", "info"}, kExitUsage, "not both"},
      {{"--camera"}, kExitUsage, "needs a value"},
      {{"info", "--tour", folder}, kExitUsage, "--tour"},
      {{"format", "A:"}, kExitUsage, "--yes"},
      {{"--", "ls", "--camera"}, kExitUsage, "--camera: a camera path begins with its card"},
  });
  EXPECT_TRUE(camera->camera().card(kSampleDrive)->findFile("DCIM\\100QUILL\\IMG_0001.JPG"))
      << "format ran without being confirmed";
  expectRuns({{{"format", "A:", "--yes"}, kExitOK, "formatted"}});
}

TEST_F(HostTest, ADownloadToStandardOutputIsTheFileAlone) {
  ASSERT_EQ(run({"get", "A:\\DCIM\\100QUILL\\IMG_0002.JPG", "-"}), kExitOK) << err;
  const auto& data = *camera->camera().card(kSampleDrive)->findFile("DCIM\\100QUILL\\IMG_0002.JPG")->data;
  EXPECT_EQ(out, std::string(data.begin(), data.end()));
}

TEST_F(HostTest, ListNamesEachCamerasModelAndBundle) {
  sim::reflex::Camera reflex = sim::reflex::makeCamera(0xB001, "Vorel Orva R230");
  reflex.port.type = camlink::kDsPortTypeFireWire;
  sim::reflex::plug(sim::reflex::Driver::kFireWire, reflex);
  ASSERT_EQ(run({"list"}), kExitOK) << err;
  EXPECT_NE(out.find("1  Vorel Quill 300"), std::string::npos) << out;
  EXPECT_NE(out.find("2  Vorel Orva R230          FireWire, driver fwcamdrv\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace qlltest
