// A camera that stops answering (a reply withheld) does not hold a stopping
// signal for the library's time-out: the run gives the camera up within a
// fraction of a second and answers 128 + the signal, saying what may be
// lost. Without a signal, the library's time-out ends the wait, and the run
// says that the camera stopped answering.
#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include "HostFixture.h"
#include "OwnSignals.h"
#include "Waits.h"
#include "platform/Clock.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/ReleaseProtocol.h"
#include "sim/ptp/PtpFaults.h"

namespace qlltest {
namespace {

using namespace sim::host;

class HostUnansweringCameraTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
    camera->watchReads([this] { ++compactReads; });
  }

  // Whether the PTP camera has been sent operation `code`.
  bool ptpWasSent(std::uint16_t code) const {
    for (const sim::ptp::Transaction& sent : ptp->camera().transactions()) {
      if (sent.code == code) return true;
    }
    return false;
  }

  std::shared_ptr<sim::ptp::VirtualPtpCamera> ptp = makeSamplePtpCamera();
  std::atomic<int> compactReads{0};  // the reads the host started on the compact camera
};

// A run held where the camera stopped answering, and a signal sent to it
// there.
struct UnansweredCase {
  const char* what;
  std::function<void()> stopAnswering;  // before the run
  std::vector<std::string> args;        // after the camera's number
  bool onPtp;
  std::function<bool()> held;  // the run waits on the camera's answer
  const char* says;
};

TEST_F(HostUnansweringCameraTest, AStoppingSignalGivesUpACameraThatStoppedAnswering) {
  const std::string dir = folder + "/shots";
  std::filesystem::create_directory(dir);
  const std::uint32_t shotsBefore = camera->camera().releaseStatus().lastSequenceId;
  const UnansweredCase cases[] = {
      {"compact camera, at the shutter (the capture's answer withheld)",
       [&] {
         camera->camera().faultReleaseReply(sim::compact::kReleaseCapture, sim::compact::ReplyFault::withheld());
       },
       {"capture", dir},
       false,
       [&] {
         sim::compact::CommandInProgress now = camera->camera().commandInProgress();
         return camera->camera().releaseStatus().lastSequenceId != shotsBefore &&
                now.messageId == sim::compact::kMessageReleaseControl && now.readsSince >= 1;
       },
       "camlink-host: capture interrupted: the camera did not answer as the shutter was released"},
      {"PTP camera, at the shutter (the capture's response withheld)",
       [&] {
         sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpCapture);
         fault.withheld = true;
         ptp->camera().addFault(fault);
       },
       {"capture", dir},
       true,
       [&] { return ptpWasSent(sim::ptp::kOpCapture); },
       "camlink-host: capture interrupted: the camera did not answer as the shutter was released"},
      {"PTP camera, at the open (OpenSession's response withheld)",
       [&] {
         sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpOpenSession);
         fault.withheld = true;
         ptp->camera().addFault(fault);
       },
       {"info"},
       true,
       [&] { return ptpWasSent(sim::ptp::kOpOpenSession); },
       "camlink-host: interrupted before the command began: nothing was done"},
  };
  for (const UnansweredCase& c : cases) {
    SCOPED_TRACE(c.what);
    // What the cases before sent the PTP camera holds no run.
    ptp->camera().clearReceived();
    c.stopAnswering();
    std::vector<std::string> args = {"--ptp", "--camera", c.onPtp ? "2" : "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    int code = -1;
    // The run on a thread of its own, so that the test sends the signal
    // where it waits; a run that does not end fails the test within the
    // thread's bound (the clock then jumps on, ending the library's waits).
    testsupport::TestThread running("the run", [&] { code = run(args); });
    ASSERT_TRUE(testsupport::waitUntil("the run waiting on the camera's answer", c.held));
    ASSERT_TRUE(sendToThisProgram(SIGINT));
    running.join();
    EXPECT_EQ(code, 130) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_TRUE(namesIn(dir).empty()) << testing::PrintToString(namesIn(dir));
    camera->camera().clearFaults();
    ptp->camera().clearFaults();
  }
}

// A PTP camera that withholds its answer to `operation`, a run that waits
// for it, and what the run says once the library's time-out gave up on it.
struct SilentCase {
  const char* what;
  std::uint16_t operation;
  std::vector<std::string> args;  // after the camera's number
  const char* says;
};

TEST_F(HostUnansweringCameraTest, WithoutASignalACameraThatStoppedAnsweringIsSaidSo) {
  const std::string dir = folder + "/shots";
  std::filesystem::create_directory(dir);
  const SilentCase cases[] = {
      {"at the open", sim::ptp::kOpOpenSession, {"info"},
       "camlink-host: opening the camera: the camera stopped answering (0xE0004051)\n"},
      {"at the shutter", sim::ptp::kOpCapture, {"capture", dir},
       "camlink-host: capture: the camera did not answer as the shutter was released (the camera stopped answering "
       "(0xE0004051)), so it may have shot, but no image was saved; the camera may keep it on its card\n"},
  };
  for (const SilentCase& c : cases) {
    SCOPED_TRACE(c.what);
    ptp->camera().clearReceived();
    sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onResponse(c.operation);
    fault.withheld = true;
    ptp->camera().addFault(fault);
    std::vector<std::string> args = {"--ptp", "--camera", "2"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The run's own read of the withheld answer has begun (its time-out is
    // fixed from then on); the device task's reads do not count.
    std::atomic<std::thread::id> runThread{};
    testsupport::Latch waiting;
    ptp->watchReads([&] {
      if (std::this_thread::get_id() == runThread.load() && ptpWasSent(c.operation)) waiting.open();
    });
    int code = -1;
    testsupport::TestThread running("the run", [&] {
      runThread = std::this_thread::get_id();
      code = run(args);
    });
    ASSERT_TRUE(waiting.wait("the run reading the withheld answer"));
    // Time passes at once beyond the library's time-out for a bulk read.
    platform::clock::useManualTime();
    platform::clock::advance(3 * 60 * platform::clock::kNanosecondsPerSecond);
    platform::clock::useRealTime();
    running.join();
    ptp->watchReads({});
    EXPECT_EQ(code, kExitCameraFailed) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_TRUE(namesIn(dir).empty()) << testing::PrintToString(namesIn(dir));
    ptp->camera().clearFaults();
  }
}

}  // namespace
}  // namespace qlltest
