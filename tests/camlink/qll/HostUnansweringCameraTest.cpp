// A camera that stops answering (a reply withheld) does not hold a stopping
// signal for the library's time-out: the run gives the camera up within a
// fraction of a second and answers 128 + the signal, saying what may be
// lost.
#include <atomic>
#include <csignal>
#include <functional>

#include "HostFixture.h"
#include "OwnSignals.h"
#include "Waits.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/ReleaseProtocol.h"
#include "sim/compact/ReplyFault.h"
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
  const char* const kUnansweredOpen =
      "camlink-host: interrupted before the command began: the camera stopped answering as it opened; nothing was "
      "done";
  const std::string dir = folder + "/shots";
  std::filesystem::create_directory(dir);
  const std::uint32_t shotsBefore = camera->camera().releaseStatus().lastSequenceId;
  const UnansweredCase cases[] = {
      {"compact camera, at the open (its wake-up left unanswered)",
       [&] {
         camera->camera().setRecording(true);
         camera->camera().clearReceived();
         camera->camera().failNextControlRequests(1, platform::usb::Response::noAnswer);
       },
       {"ls"},
       false,
       [&] { return !camera->camera().received().empty(); },
       kUnansweredOpen},
      {"compact camera, at the open (its first answer on bulk in withheld)",
       [&] {
         compactReads = 0;
         camera->camera().addReplyFault(sim::compact::ReplyFault::withheld());
       },
       {"ls"},
       false,
       [&] { return compactReads.load() >= 1; },
       kUnansweredOpen},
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
  };
  for (const UnansweredCase& c : cases) {
    SCOPED_TRACE(c.what);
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

}  // namespace
}  // namespace qlltest
