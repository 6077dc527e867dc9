// A camera that stops answering (a reply withheld) at the open, at the
// shutter or as a download's data should come does not hold a stopping
// signal for the library's time-out: the run gives the camera up within a
// fraction of a second and answers 128 + the signal, saying what may be
// lost, and leaves nothing of a download behind. Without a signal, the
// library's time-out ends the wait, and the run says that the camera stopped
// answering.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ChildEnd.h"
#include "HostFixture.h"
#include "HostInterrupt.h"
#include "Waits.h"
#include "platform/Clock.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/Protocol.h"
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

  // How a run in a process of its own ended, with what it wrote on err.
  struct ChildRun {
    int exitCode = -1;
    std::string out;
    std::string err;
  };
  // The run with `args` in a process forked from this one, sent `signal`
  // once `held` (looked at in that process) says it waits on the camera;
  // `afterSignal`, when given, runs in that process once the run has taken
  // the signal. Not on a thread of this program: a run whose wait on the
  // camera is never given up may spin with the device's lock held, where
  // nothing here could end it; a process is killed at its bound and the
  // case fails.
  ChildRun runHeldAndSignalled(const std::vector<std::string>& args, const std::function<bool()>& held, int signal,
                               const std::function<void()>& afterSignal = {});

  std::shared_ptr<sim::ptp::VirtualPtpCamera> ptp = makeSamplePtpCamera();
  std::atomic<int> compactReads{0};  // the reads the host started on the compact camera
};

HostUnansweringCameraTest::ChildRun HostUnansweringCameraTest::runHeldAndSignalled(
    const std::vector<std::string>& args, const std::function<bool()>& held, int signal,
    const std::function<void()>& afterSignal) {
  int saidHeld[2];
  if (::pipe2(saidHeld, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe: " << std::strerror(errno);
    return {};
  }
  const std::string errPath = folder + "/run-errors";
  const std::string outPath = folder + "/run-output";
  std::filesystem::remove(errPath);
  std::filesystem::remove(outPath);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(saidHeld[0]);
    // Looked at every millisecond, as a bounded wait would: the parent
    // bounds the whole process.
    std::thread([&held, &afterSignal, said = saidHeld[1]] {
      while (!held()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const char mark = 'h';
      (void)!::write(said, &mark, 1);
      if (!afterSignal) return;
      while (!sim::host::interrupted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      afterSignal();
    }).detach();
    const int code = run(args);
    writeText(errPath, err);
    writeText(outPath, out);
    ::_exit(code);
  }
  ::close(saidHeld[1]);
  if (child < 0) {
    ::close(saidHeld[0]);
    ADD_FAILURE() << "no process for the run: " << std::strerror(errno);
    return {};
  }
  pollfd heard{saidHeld[0], POLLIN, 0};
  char mark = 0;
  const bool reached =
      ::poll(&heard, 1, int(std::chrono::milliseconds(testsupport::kWaitBound).count())) == 1 &&
      ::read(saidHeld[0], &mark, 1) == 1;
  ::close(saidHeld[0]);
  EXPECT_TRUE(reached) << "the run never waited on the camera's answer";
  if (reached) ::kill(child, signal);
  const testsupport::ChildEnd end = testsupport::waitForChildEnd(child, "the run");
  return {end.exitCode, readFile(outPath), readFile(errPath)};
}

// A run held where the camera stopped answering, and a signal sent to it
// there.
struct UnansweredCase {
  const char* what;
  std::function<void()> stopAnswering;  // before the run
  std::vector<std::string> args;        // after the camera's number
  bool onPtp;
  std::function<bool()> held;  // the run waits on the camera's answer
  const char* says;
  int signal = SIGINT;
};

TEST_F(HostUnansweringCameraTest, AStoppingSignalGivesUpACameraThatStoppedAnswering) {
  const char* const kUnansweredOpen =
      "camlink-host: interrupted before the command began: the camera stopped answering as it opened; nothing was "
      "done";
  const std::string dir = folder + "/shots";
  std::filesystem::create_directory(dir);
  const std::uint32_t shotsBefore = camera->camera().releaseStatus().lastSequenceId;
  // The compact camera is carrying out `messageId` and the run reads its answer.
  auto compactAnswering = [&](std::uint32_t messageId) {
    return [&, messageId] {
      sim::compact::CommandInProgress now = camera->camera().commandInProgress();
      return now.messageId == messageId && now.readsSince >= 1;
    };
  };
  auto compactSilentAt = [&](std::uint32_t messageId) {
    return [&, messageId] { camera->camera().faultReplyTo(messageId, sim::compact::ReplyFault::withheld()); };
  };
  const char* const kNothingShot = "camlink-host: capture interrupted before the shutter was released: nothing was shot\n";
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
       "camlink-host: capture interrupted: the camera did not answer as the shutter was released (the camera "
       "stopped answering), so it may have shot, but no image was saved; the camera keeps no copy of it\n"},
      {"PTP camera, at the shutter (the capture's response withheld)",
       [&] {
         sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpCapture);
         fault.withheld = true;
         ptp->camera().addFault(fault);
       },
       {"capture", dir},
       true,
       [&] { return ptpWasSent(sim::ptp::kOpCapture); },
       "camlink-host: capture interrupted: the camera did not answer as the shutter was released (the camera "
       "stopped answering), so it may have shot, but no image was saved; the camera may keep it on its card\n"},
      // Once the camera is open: the command's own words, not a failure.
      {"compact camera, as ls lists the cards (their names withheld)", compactSilentAt(sim::compact::kMessageGetDriveNames),
       {"ls"}, false, compactAnswering(sim::compact::kMessageGetDriveNames), "camlink-host: ls interrupted\n", SIGTERM},
      {"compact camera, as info reads the clock", compactSilentAt(sim::compact::kMessageGetCameraTime), {"info"}, false,
       compactAnswering(sim::compact::kMessageGetCameraTime), "camlink-host: info interrupted\n"},
      {"compact camera, as get looks for the file", compactSilentAt(sim::compact::kMessageListDirectory),
       {"get", "A:\\DCIM\\100QUILL\\IMG_0002.JPG", dir + "/picture.jpg"}, false,
       compactAnswering(sim::compact::kMessageListDirectory), "camlink-host: downloading interrupted\n", SIGTERM},
      {"compact camera, as release control starts",
       [&] {
         camera->camera().faultReleaseReply(sim::compact::kReleaseStart, sim::compact::ReplyFault::withheld());
       },
       {"capture", dir}, false, compactAnswering(sim::compact::kMessageReleaseControl), kNothingShot, SIGTERM},
      {"PTP camera, as release control starts (its response withheld)",
       [&] {
         sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpInitiateReleaseControl);
         fault.withheld = true;
         ptp->camera().addFault(fault);
       },
       {"capture", dir}, true, [&] { return ptpWasSent(sim::ptp::kOpInitiateReleaseControl); }, kNothingShot},
      {"PTP camera, at the open (OpenSession's response withheld)",
       [&] {
         sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpOpenSession);
         fault.withheld = true;
         ptp->camera().addFault(fault);
       },
       {"info"},
       true,
       [&] { return ptpWasSent(sim::ptp::kOpOpenSession); },
       "camlink-host: interrupted before the command began: the camera stopped answering as it opened; nothing was done"},
      // Whichever of the two reads of an object's part the library asks.
      {"PTP camera, as a download's data should come (the object's data held back)",
       [&] {
         for (std::uint16_t read : {std::uint16_t(sim::ptp::kOpGetPartialObject), std::uint16_t(sim::ptp::kOpGetPartialObjectEx)}) {
           // Sent an hour late: the response cannot overtake it.
           sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onData(read);
           fault.delay = 3600 * platform::clock::kNanosecondsPerSecond;
           ptp->camera().addFault(fault);
         }
       },
       {"get", "A:\\DCIM\\100VOREL\\IMG_0002.JPG", dir + "/picture.jpg"},
       true,
       [&] { return ptpWasSent(sim::ptp::kOpGetPartialObject) || ptpWasSent(sim::ptp::kOpGetPartialObjectEx); },
       "camlink-host: downloading interrupted"},
      // The shutter was released: the image is what the signal gives up.
      {"PTP camera, as it sends the captured image (the image's data held back)",
       [&] {
         sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onData(sim::ptp::kOpGetObject);
         fault.delay = 3600 * platform::clock::kNanosecondsPerSecond;
         ptp->camera().addFault(fault);
       },
       {"capture", dir},
       true,
       [&] { return ptpWasSent(sim::ptp::kOpGetObject); },
       "camlink-host: capture interrupted: the shutter was released, but the image was not saved; the camera keeps "
       "it on its card\n"},
      // Last: the camera's read watcher gives way to the one that arms the
      // fault. The download's answer is the reply after its size's.
      {"compact camera, as a download's data should come (the answer to the download withheld)",
       [&] {
         putOnCard("DCIM\\100QUILL\\MVI_0001.MOV", std::vector<std::uint8_t>(1 << 20, 3));
         camera->actAtRead({sim::compact::kMessageGetFileSize}, 0,
                           [&] { camera->camera().addReplyFault(sim::compact::ReplyFault::withheld()); });
       },
       {"get", "A:\\DCIM\\100QUILL\\MVI_0001.MOV", dir + "/movie.mov"},
       false,
       [&] {
         sim::compact::CommandInProgress now = camera->camera().commandInProgress();
         return now.messageId == sim::compact::kMessageGetFile && now.readsSince >= 1;
       },
       "camlink-host: downloading interrupted"},
  };
  for (const UnansweredCase& c : cases) {
    SCOPED_TRACE(c.what);
    // What the cases before sent the PTP camera holds no run.
    ptp->camera().clearReceived();
    c.stopAnswering();
    std::vector<std::string> args = {"--ptp", "--camera", c.onPtp ? "2" : "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ChildRun ran = runHeldAndSignalled(args, c.held, c.signal);
    EXPECT_EQ(ran.exitCode, 128 + c.signal) << ran.err;
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    // A camera no longer waited for is not said to have failed or gone.
    for (const char* failure : {"no connection", "ending release control", "closing the camera"}) {
      EXPECT_EQ(ran.err.find(failure), std::string::npos) << ran.err;
    }
    // No image, no part of a download, no hidden temporary.
    EXPECT_TRUE(namesIn(dir).empty()) << testing::PrintToString(namesIn(dir));
    camera->camera().clearFaults();
    ptp->camera().clearFaults();
  }
}

// A deletion changes the card: a stopping signal while the camera carries
// it out gives up nothing until it ends, whether the camera answers late or
// the library's own time-out ends the wait; the close after it, at a camera
// that answers nothing more, is given up.
TEST_F(HostUnansweringCameraTest, AStoppingSignalWaitsForADeletionToItsEnd) {
  const char* const kPicture = "A:\\DCIM\\100QUILL\\IMG_0002.JPG";
  auto deleting = [&] {
    sim::compact::CommandInProgress now = camera->camera().commandInProgress();
    return now.messageId == sim::compact::kMessageDeleteFiles && now.readsSince >= 1;
  };
  {
    SCOPED_TRACE("the camera answers the deletion late");
    // Two seconds: well past the half second a signal leaves a wait that
    // may be given up.
    camera->camera().faultReplyTo(sim::compact::kMessageDeleteFiles,
                                  sim::compact::ReplyFault::delayedBy(2 * platform::clock::kNanosecondsPerSecond));
    const ChildRun ran = runHeldAndSignalled({"rm", kPicture}, deleting, SIGINT);
    EXPECT_EQ(ran.out, std::string(kPicture) + " deleted\n") << ran.err;
    EXPECT_EQ(ran.exitCode, kExitOK) << ran.err;
    camera->camera().clearFaults();
  }
  {
    SCOPED_TRACE("a PTP camera answers the deletion late, and the close not at all");
    sim::ptp::ContainerFault late = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpDeleteObject);
    late.delay = 2 * platform::clock::kNanosecondsPerSecond;
    ptp->camera().addFault(late);
    sim::ptp::ContainerFault silent = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpCloseSession);
    silent.withheld = true;
    ptp->camera().addFault(silent);
    const char* const kPtpPicture = "A:\\DCIM\\100VOREL\\IMG_0002.JPG";
    const ChildRun ran = runHeldAndSignalled({"--ptp", "--camera", "2", "rm", kPtpPicture},
                                             [&] { return ptpWasSent(sim::ptp::kOpDeleteObject); }, SIGINT);
    EXPECT_EQ(ran.out, std::string(kPtpPicture) + " deleted\n") << ran.err;
    EXPECT_EQ(ran.exitCode, kExitOK) << ran.err;
    EXPECT_EQ(ran.err.find("closing the camera"), std::string::npos) << ran.err;
    ptp->camera().clearFaults();
  }
  {
    SCOPED_TRACE("the camera answers nothing from the deletion on");
    camera->camera().faultReplyTo(sim::compact::kMessageDeleteFiles, sim::compact::ReplyFault::withheld());
    camera->actAtRead({sim::compact::kMessageDeleteFiles}, 1, [&] {
      constexpr int kEveryLaterReply = 64;
      for (int reply = 0; reply < kEveryLaterReply; ++reply) {
        camera->camera().addReplyFault(sim::compact::ReplyFault::withheld());
      }
    });
    // The library's own time-out passes at once, once the signal came.
    const ChildRun ran = runHeldAndSignalled({"rm", kPicture}, deleting, SIGINT, [] {
      platform::clock::useManualTime();
      platform::clock::advance(3 * 60 * platform::clock::kNanosecondsPerSecond);
      platform::clock::useRealTime();
    });
    // The deletion failed as the camera stopped answering, which is the
    // answer: the signal gave up only the close.
    EXPECT_EQ(ran.exitCode, kExitCameraFailed) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find("deleted 0 of 1 file(s)"), std::string::npos) << ran.err;
    EXPECT_EQ(ran.err.find("closing the camera"), std::string::npos) << ran.err;
    camera->camera().clearFaults();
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
