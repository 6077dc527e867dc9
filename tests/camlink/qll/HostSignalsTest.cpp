// Every signal that stops a run stops it as Ctrl-C does: a download is
// cancelled at the camera and leaves no file, an upload under way finishes
// and is taken off the camera again, the camera is closed, and the answer is
// 128 + the signal, as a shell gives for a program the signal ended. A signal
// that comes before the command began changes nothing at all.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

#include "HostFixture.h"
#include "HostInterrupt.h"
#include "OwnSignals.h"
#include "QllFixture.h"
#include "Waits.h"
#include "sim/compact/Protocol.h"
#include "sim/compact/ReleaseProtocol.h"

namespace qlltest {
namespace {

using namespace sim::host;

constexpr const char* kSignalledPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";

// A stopping signal and the exit code a shell shows for it.
struct Stopping {
  const char* what;
  int signal;
  int exitCode;
};
constexpr Stopping kStoppingSignals[] = {
    {"Ctrl-C", SIGINT, 130},
    {"the terminal closed", SIGHUP, 129},
    {"Ctrl-\\", SIGQUIT, 131},
    {"kill or timeout", SIGTERM, 143},
};

using HostSignalsTest = HostTest;

// A new folder of local files only, in `folder`.
std::string localFolder(const std::string& folder) {
  std::string local = folder + "/local";
  std::filesystem::create_directory(local);
  return local;
}

TEST_F(HostSignalsTest, EachStoppingSignalDuringADownloadStopsTheCameraAndLeavesNoFile) {
  constexpr std::size_t kMovieBytes = 16 << 20;
  const std::string local = localFolder(folder);
  putOnCard("DCIM\\100QUILL\\MVI_0001.MOV", std::vector<std::uint8_t>(kMovieBytes, 3));
  for (const Stopping& stopping : kStoppingSignals) {
    SCOPED_TRACE(stopping.what);
    recordFromNow(*camera);
    // Once the transfer's data flows, the signal comes.
    signalAtRead(sim::compact::kMessageGetFile, 2, stopping.signal);
    int code = run({"get", "A:\\DCIM\\100QUILL\\MVI_0001.MOV", local + "/movie.mov"});
    EXPECT_EQ(code, stopping.exitCode) << out << err;
    EXPECT_NE(err.find("downloading interrupted"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_TRUE(namesIn(local).empty()) << "a partial file stayed: " << testing::PrintToString(namesIn(local));
    EXPECT_LT(bytesAskedOfCamera(), kMovieBytes) << "the camera was made to deliver the whole file after the signal";
    EXPECT_FALSE(camera->camera().abortedEndpoints().empty()) << "the camera was not told to stop the transfer";
    EXPECT_EQ(camera->camera().sessionState(), sim::compact::SessionState::asleep) << "the session was left open";
  }
}

TEST_F(HostSignalsTest, ASignalDuringAnUploadIsAnsweredAsCtrlC) {
  constexpr const char* kMovie = "A:\\DCIM\\100QUILL\\MVI_0009.MOV";
  const std::string local = localFolder(folder);
  const std::string movie = local + "/movie.mov";
  writeText(movie, std::string(4 << 20, 'm'));
  signalAtRead(sim::compact::kMessagePutFile, 3, SIGTERM);
  int code = run({"put", movie, kMovie});
  EXPECT_EQ(code, 128 + SIGTERM) << err;
  EXPECT_NE(err.find(std::string("the upload cannot be stopped: it will finish, then ") + kMovie +
                     " is removed from the camera"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find(std::string("uploading interrupted: ") + kMovie + " removed from the camera"), std::string::npos)
      << err;
  EXPECT_FALSE(camera->camera().card(kSampleDrive)->findFile("DCIM\\100QUILL\\MVI_0009.MOV"));
  EXPECT_EQ(readFile(movie).size(), std::size_t(4 << 20)) << "the local file changed";
}

TEST_F(HostSignalsTest, ASignalDuringRmStopsTheDeletionsNotYetBegun) {
  // Once the run has said the first file is deleted, the signal comes.
  WatchedOutput output([](const std::string& written) {
    if (written.find("IMG_0001.JPG deleted\n") != std::string::npos) raiseInThisProgram(SIGTERM);
  });
  WatchedOutput errors([](const std::string&) {});
  int code = runHost({"rm", "A:\\DCIM\\100QUILL\\IMG_0001.JPG", "A:\\DCIM\\100QUILL\\IMG_0002.JPG",
                      "A:\\DCIM\\100QUILL\\IMG_0003.JPG"},
                     output.file(), errors.file());
  EXPECT_EQ(code, 128 + SIGTERM) << errors.written();
  EXPECT_EQ(output.written(), "A:\\DCIM\\100QUILL\\IMG_0001.JPG deleted\n");
  EXPECT_NE(errors.written().find("interrupted: deleted 1 of 3 file(s), the others were left"), std::string::npos)
      << errors.written();
  auto card = camera->camera().card(kSampleDrive);
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\IMG_0001.JPG"));
  EXPECT_TRUE(card->findFile("DCIM\\100QUILL\\IMG_0002.JPG")) << "deleted after the signal";
  EXPECT_TRUE(card->findFile("DCIM\\100QUILL\\IMG_0003.JPG")) << "deleted after the signal";
}

TEST_F(HostSignalsTest, ASignalDuringCapturesWaitForTheImageSaysTheImageWasNotSaved) {
  const std::string local = localFolder(folder);
  // The camera takes the shot, and the signal comes as it does.
  camera->camera().setCaptureImageMaker([] {
    raiseInThisProgram(SIGTERM);
    return sim::compact::CaptureImages{{0xFF, 0xD8, 0xFF, 0xD9}, {0xFF, 0xD8, 0, 0xFF, 0xD9}};
  });
  int code = run({"capture", local});
  EXPECT_EQ(code, 128 + SIGTERM) << out << err;
  EXPECT_NE(err.find("capture interrupted: the shutter was released, but the image was not saved"), std::string::npos)
      << err;
  EXPECT_EQ(out, "");
  EXPECT_TRUE(namesIn(local).empty()) << "a file was left: " << testing::PrintToString(namesIn(local));
  EXPECT_EQ(camera->camera().sessionState(), sim::compact::SessionState::asleep) << "the session was left open";
}

TEST_F(HostSignalsTest, ASignalOnceTheResultsArePrintedLeavesTheAnswer) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* last;  // the end of the results: the signal comes as it is written
  } cases[] = {
      {"ls", {"ls", "A:\\DCIM\\100QUILL"}, "IMG_0003.JPG"},
      {"info", {"info"}, " free of "},
      {"list", {"list"}, "Quill 300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool sent = false;
    WatchedOutput output([&](const std::string& written) {
      if (!sent && written.find(c.last) != std::string::npos) {
        sent = true;
        raiseInThisProgram(SIGTERM);
      }
    });
    WatchedOutput errors([](const std::string&) {});
    int code = runHost(c.args, output.file(), errors.file());
    ASSERT_TRUE(sent) << output.written();
    EXPECT_EQ(code, kExitOK) << errors.written();
    EXPECT_EQ(errors.written().find("interrupted"), std::string::npos) << errors.written();
  }
}

TEST_F(HostSignalsTest, ASignalWhileEventsArePrintedSaysTheyWereInterrupted) {
  // The signal comes as the watch begins, long before its time runs out;
  // a signal that could not be sent leaves a run that ends in time.
  WatchedOutput output([](const std::string& written) {
    if (written == "Camera events for 20 s:\n") raiseInThisProgram(SIGTERM);
  });
  WatchedOutput errors([](const std::string&) {});
  int code = runHost({"events", "20"}, output.file(), errors.file());
  EXPECT_EQ(code, 128 + SIGTERM) << errors.written();
  EXPECT_NE(errors.written().find("events interrupted"), std::string::npos) << errors.written();
}

TEST_F(HostSignalsTest, ASignalOnceTheEventsTimeRanOutLeavesTheAnswer) {
  // The watch outlives the run: the signal may come as it returns.
  RunSignals program;
  std::atomic<bool> began{false};
  WatchedOutput output([&](const std::string&) { began = true; });
  WatchedOutput errors([](const std::string&) {});
  std::thread sender([&] {
    // Once the events were shown for their time and the camera is closed.
    EXPECT_TRUE(testsupport::waitUntil("the events shown and the camera closed", [&] {
      return began && camera->camera().sessionState() == sim::compact::SessionState::asleep;
    }));
    sendToThisProgram(SIGTERM);
  });
  int code = runHost({"events", "0.2"}, output.file(), errors.file());
  sender.join();
  EXPECT_EQ(code, kExitOK) << errors.written();
  EXPECT_EQ(errors.written().find("interrupted"), std::string::npos) << errors.written();
}

// The program watches from its first moment: a signal that comes while the
// emulated world is made or the library starts is seen when the run begins.
TEST_F(HostSignalsTest, ASignalBeforeTheCommandBeganChangesNothing) {
  const std::string local = localFolder(folder);
  const std::string mine = local + "/mine.jpg";
  writeText(mine, "my own picture");
  struct Case {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"rm", {"rm", kSignalledPicture}},
      {"format", {"--yes", "format", "A:"}},
      {"mkdir", {"mkdir", "A:\\NEW"}},
      {"put", {"--force", "put", mine, kSignalledPicture}},
      {"get", {"--force", "get", kSignalledPicture, mine}},
      {"capture", {"--force", "capture", local}},
  };
  const auto shotsBefore = camera->camera().releaseStatus().lastSequenceId;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunSignals program;
    sendToThisProgram(SIGTERM);
    ASSERT_TRUE(interrupted());
    EXPECT_EQ(run(c.args), 128 + SIGTERM) << out << err;
    EXPECT_NE(err.find("interrupted before the command began: nothing was done"), std::string::npos) << err;
  }
  auto card = camera->camera().card(kSampleDrive);
  ASSERT_TRUE(card->findFile("DCIM\\100QUILL\\IMG_0001.JPG")) << "the picture was deleted";
  EXPECT_EQ(card->findFile("DCIM\\100QUILL\\IMG_0001.JPG")->bytes()->size(), 348u * 1024 + 311)
      << "the picture was replaced";
  EXPECT_TRUE(card->findFile("DCIM\\100QUILL\\IMG_0002.JPG")) << "the card was formatted";
  EXPECT_FALSE(card->findFile("NEW"));
  EXPECT_EQ(camera->camera().releaseStatus().lastSequenceId, shotsBefore) << "the camera shot";
  EXPECT_EQ(namesIn(local), std::vector<std::string>{"mine.jpg"});
  EXPECT_EQ(readFile(mine), "my own picture");
}

}  // namespace
}  // namespace qlltest
