// Start-up, shut-down, the started state, the version query and the idle call.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>

#include "QllFixture.h"
#include "ScratchBesideProgram.h"
#include "platform/BundlePaths.h"
#include "platform/mp/MPTesting.h"
#include "platform/resources/ResourceContainer.h"

namespace qlltest {
namespace {

constexpr UInt32 kVersionSelector = 'vers';

TEST_F(QllTest, CallsOutsideTheStartedStateDoNothing) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  ASSERT_EQ(qll.qllCloseCameraComm(connH), 0u);
  qll.qllTerminateCommunication();
  RecordingStream stream;
  qllStream record = stream.record();
  SInt16 count = -1;
  EXPECT_EQ(qll.qllGetVols(1, &record), camlink::kQLResourcesUnavailable);
  EXPECT_EQ(qll.qllGetPluggedDeviceList(nullptr, &count), camlink::kQLResourcesUnavailable);
  EXPECT_EQ(qll.qllReadSetting(1, 2, nullptr), camlink::kQLResourcesUnavailable);
  EXPECT_TRUE(stream.opens.empty());
  // A second stop is harmless, and the library starts again.
  qll.qllTerminateCommunication();
  EXPECT_EQ(qll.qllInitialCommunicate(), 0u);
}

TEST_F(QllTest, StartRetriedAfterAFailureReplacesWhatTheFailedOneBuilt) {
  qll.qllTerminateCommunication();
  const std::size_t queues = platform::mp::liveQueues(), semaphores = platform::mp::liveSemaphores();
  // Without the drivers the start fails, and keeps what it built.
  platform::cf::setMainBundleDirectory(std::filesystem::path(SIM_REFLEX_HOSTS_DIR) / "none");
  ASSERT_EQ(qll.qllInitialCommunicate(), camlink::kQLResourcesUnavailable);
  const std::size_t builtQueues = platform::mp::liveQueues(), builtSemaphores = platform::mp::liveSemaphores();
  for (int retry = 0; retry < 3; ++retry) {
    EXPECT_EQ(qll.qllInitialCommunicate(), camlink::kQLResourcesUnavailable);
    EXPECT_EQ(platform::mp::liveQueues(), builtQueues);
    EXPECT_EQ(platform::mp::liveSemaphores(), builtSemaphores);
  }
  qll.qllTerminateCommunication();
  EXPECT_EQ(platform::mp::liveQueues(), queues);
  EXPECT_EQ(platform::mp::liveSemaphores(), semaphores);
  // With the drivers back the library starts.
  platform::cf::setMainBundleDirectory(std::filesystem::path(SIM_REFLEX_HOSTS_DIR) / "standard");
  EXPECT_EQ(qll.qllInitialCommunicate(), 0u);
}

// A host application's folder whose Resources folder holds the named driver
// bundles of the standard layout, made in `folder`.
std::filesystem::path layoutWith(const std::filesystem::path& folder, std::initializer_list<const char*> drivers) {
  namespace fs = std::filesystem;
  const fs::path standard = fs::path(SIM_REFLEX_HOSTS_DIR) / "standard" / "Resources";
  fs::create_directories(folder / "Resources");
  for (const char* driver : drivers) {
    const std::string bundle = std::string(driver) + ".bundle";
    fs::create_directory_symlink(standard / bundle, folder / "Resources" / bundle);
  }
  return folder;
}

// The start answers 0 only when fwcamdrvp and usbcamdrv start (fwcamdrv's
// status is never looked at); the shut-down answers fwcamdrvp's terminate
// status alone, 7 when that driver or its function is missing, and
// releases everything the start built whatever it answers.
TEST_F(QllTest, StartAndShutDownAnswerPerDriverLayout) {
  namespace fs = std::filesystem;
  // Drivers are loaded only from folders no one but their owner may write.
  const testsupport::ScratchBesideProgram layouts("layouts");
  const fs::path made = layouts.path();
  const fs::path hosts = SIM_REFLEX_HOSTS_DIR;
  struct Case {
    const char* what;
    fs::path folder;
    qlError start;
    qlError shutDown;
  };
  const Case cases[] = {
      {"all three drivers", hosts / "standard", 0, 0},
      {"drivers without the setting read", hosts / "partial", 0, 0},
      {"drivers whose idle entry only a dependency exports", hosts / "dependency", 0, 0},
      {"without fwcamdrv", layoutWith(made / "no-fwcamdrv", {"usbcamdrv", "fwcamdrvp"}), 0, 0},
      {"without usbcamdrv", layoutWith(made / "no-usbcamdrv", {"fwcamdrv", "fwcamdrvp"}),
       camlink::kQLResourcesUnavailable, 0},
      {"without fwcamdrvp", layoutWith(made / "no-fwcamdrvp", {"fwcamdrv", "usbcamdrv"}),
       camlink::kQLResourcesUnavailable, 7},
      {"fwcamdrv alone", hosts / "extra", camlink::kQLResourcesUnavailable, 7},
      {"drivers exporting nothing", hosts / "empty", camlink::kQLResourcesUnavailable, 7},
      {"drivers that do not load", hosts / "unloadable", camlink::kQLResourcesUnavailable, 7},
      {"no driver", hosts / "none", camlink::kQLResourcesUnavailable, 7},
  };
  qll.qllTerminateCommunication();
  const std::size_t queues = platform::mp::liveQueues(), semaphores = platform::mp::liveSemaphores();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::cf::setMainBundleDirectory(c.folder);
    EXPECT_EQ(qll.qllInitialCommunicate(), c.start);
    EXPECT_EQ(qll.qllTerminateCommunication(), c.shutDown);
    EXPECT_EQ(platform::mp::liveQueues(), queues);
    EXPECT_EQ(platform::mp::liveSemaphores(), semaphores);
  }
  fs::remove_all(made);
  // With the standard drivers back the library starts.
  platform::cf::setMainBundleDirectory(hosts / "standard");
  EXPECT_EQ(qll.qllInitialCommunicate(), 0u);
}

TEST_F(QllTest, SecondStartAnswersZeroAndKeepsTheOpenCamera) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  EXPECT_EQ(qll.qllInitialCommunicate(), 0u);
  UInt32 version = 0;
  EXPECT_EQ(qll.qllGetRemoteAPIVersion(connH, &version), 0u);
  EXPECT_NE(version, 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, VersionQueryReadsTheFirstFourBytesOfTheVersionResource) {
  SInt32 response = 0;
  EXPECT_EQ(qll.qlGestalt(kVersionSelector, &response), 0u);
  EXPECT_EQ(UInt32(response), 0x01008000u);  // 1.0.0, release
  EXPECT_EQ(qll.qlGestalt(kVersionSelector, nullptr), camlink::kQLBadArgument);
  SInt32 untouched = 77;
  EXPECT_EQ(qll.qlGestalt('abcd', &untouched), 0u);
  EXPECT_EQ(untouched, 77);
}

// A copy of camlink's bundle in `folder` (its library linked, its Info
// copied) whose resource file has `version` as 'vers' 1, or none.
void copyBundleWithVersion(const std::filesystem::path& folder, const std::optional<std::vector<UInt8>>& version) {
  namespace fs = std::filesystem;
  const fs::path from = fs::path(CAMLINK_BUNDLES_DIR) / "camlink.bundle";
  const fs::path to = folder / "camlink.bundle";
  fs::create_directories(to / "Resources");
  fs::copy_file(from / "Info", to / "Info");
  fs::create_symlink(from / "libcamlink.so", to / "libcamlink.so");
  std::ifstream in(from / "Resources" / "camlink.rsrc", std::ios::binary);
  std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<platform::resources::Resource> resources = platform::resources::decodeResourceFile(bytes).value();
  std::erase_if(resources, [](const auto& r) { return r.type == FOUR_CHAR_CODE("vers") && r.id == 1; });
  if (version) resources.push_back({FOUR_CHAR_CODE("vers"), 1, "", *version});
  bytes = platform::resources::encodeResourceFile(resources);
  std::ofstream(to / "Resources" / "camlink.rsrc", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Binds the bundle found in `folder`, asks for the version and says what it
// answered on standard error, then removes the folder; the exit of a death
// test's child.
[[noreturn]] void reportVersionFrom(const std::filesystem::path& folder) {
  platform::cf::setBundleSearchPath({folder});
  sim::host::QllLibrary qll;
  std::string error;
  if (!qll.bind(&error)) {
    std::fprintf(stderr, "not bound: %s\n", error.c_str());
    std::_Exit(1);
  }
  SInt32 response = 77;
  qlError status = qll.qlGestalt(kVersionSelector, &response);
  std::fprintf(stderr, "status %d response %d\n", int(SInt32(status)), int(response));
  std::filesystem::remove_all(folder);  // the child's own copy
  std::_Exit(0);
}

// The suite's own process has camlink's bundle loaded already: each case
// binds its copy in a process of its own.
TEST(QllVersionResourceTest, MissingOrShortVersionResourceAnswersResourceNotFound) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    std::optional<std::vector<UInt8>> version;
    const char* answer;
  };
  const Case cases[] = {
      {"no version resource", std::nullopt, "status -192 response 77"},
      {"three bytes", std::vector<UInt8>{1, 2, 3}, "status -192 response 77"},
      {"four bytes", std::vector<UInt8>{1, 2, 3, 4}, "status 0 response 16909060"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Bundles are loaded only from folders no one but their owner may write.
    const testsupport::ScratchBesideProgram copy("version-copy");
    copyBundleWithVersion(copy.path(), c.version);
    EXPECT_EXIT(reportVersionFrom(copy.path()), ::testing::ExitedWithCode(0), c.answer);
  }
}

TEST_F(QllTest, IdleWithoutHandleAnswersNoConnection) {
  EXPECT_EQ(qll.qllCameraIdle(0), camlink::kQLNoConnection);
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  EXPECT_EQ(qll.qllCameraIdle(connH), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, IdleOfAnUnpluggedCompactCameraAnswersTheFailedKeepAlive) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB, 9);
  gNotifications.taken();
  platform::usb::VirtualBus::instance().unplugAll();
  // The interface goes a moment after the unplug; until then idle is quiet.
  qlError answer = 0;
  ASSERT_TRUE(testsupport::waitUntil("the keep-alive failing", [&] { return (answer = qll.qllCameraIdle(connH)) != 0; }));
  EXPECT_EQ(answer, camlink::kQLNoConnection);
  for (int call = 0; call < 3; ++call) EXPECT_EQ(qll.qllCameraIdle(connH), camlink::kQLNoConnection);
  // The failed keep-alive skips the driver-list check: no removal event.
  EXPECT_TRUE(gNotifications.taken().empty());
  qll.qllCloseCameraComm(connH);
}

TEST_F(QllTest, UnpluggedCompactCameraIsReportedOnTheNextDeviceList) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB, 9);
  gNotifications.taken();
  // While the camera's interface is there, neither the list nor the idle
  // call reports it gone.
  for (int call = 0; call < 3; ++call) {
    EXPECT_EQ(devices().size(), 1u);
    EXPECT_EQ(qll.qllCameraIdle(connH), 0u);
  }
  for (const auto& event : gNotifications.taken()) EXPECT_NE(event.first, camlink::kQLEventCameraRemoved);
  platform::usb::VirtualBus::instance().unplugAll();
  std::vector<std::pair<UInt32, UInt32>> events;
  EXPECT_TRUE(testsupport::waitUntil("the removal event", [&] {
    devices();
    for (const auto& event : gNotifications.taken()) events.push_back(event);
    return std::find(events.begin(), events.end(), std::make_pair(camlink::kQLEventCameraRemoved, 9u)) != events.end();
  }));
  qll.qllCloseCameraComm(connH);
}

}  // namespace
}  // namespace qlltest
