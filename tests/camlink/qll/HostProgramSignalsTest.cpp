// The real program stopped by signals, in a process of its own: mid-transfer
// each stopping signal ends the run in order with 128 + the signal (a normal
// exit, not a death by the signal), and a signal that comes once the work is
// done and its result said leaves the command's answer, however late it
// comes (the world's teardown, the last close, the exit).
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "HostFixture.h"
#include "RunningHost.h"
#include "Waits.h"

namespace qlltest {
namespace {

constexpr const char* kProgramPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
constexpr std::size_t kProgramPictureBytes = 348u * 1024 + 311;

using HostProgramSignalsTest = HostProcessTest;

// The FIFO `path` open for reading once the program has written into it, or
// -1 when it has not within a bound: a program that never writes there fails
// the test instead of holding it.
int openOnceWritten(const std::string& path) {
  int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  pollfd written{reader, POLLIN, 0};
  const int bound = int(std::chrono::milliseconds(testsupport::kWaitBound).count());
  if (reader >= 0 && (::poll(&written, 1, bound) <= 0 || ::fcntl(reader, F_SETFL, 0) != 0)) {
    ::close(reader);
    return -1;
  }
  return reader;
}

TEST_F(HostProgramSignalsTest, EachStoppingSignalMidDownloadEndsTheRunInOrder) {
  struct Case {
    const char* what;
    int signal;
    int exitCode;
  } cases[] = {
      {"Ctrl-C", SIGINT, 130},
      {"the terminal closed", SIGHUP, 129},
      {"Ctrl-\\", SIGQUIT, 131},
      {"kill or timeout", SIGTERM, 143},
  };
  const std::string fifo = folder + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunningHost host({"get", kProgramPicture, fifo});
    ASSERT_TRUE(host.started());
    // The download writes into the FIFO as the test reads it: once the test
    // stops reading, the program waits in the middle of the picture.
    int reader = openOnceWritten(fifo);
    ASSERT_GE(reader, 0) << "the program wrote nothing into the FIFO";
    char first[1000];
    ASSERT_EQ(::read(reader, first, sizeof first), ssize_t(sizeof first));
    host.signal(c.signal);
    HostProcessEnd end = host.finish();
    ::close(reader);
    EXPECT_EQ(end.killedBy, 0) << "the program was ended by the signal itself";
    EXPECT_EQ(end.exitCode, c.exitCode) << end.err;
    EXPECT_NE(end.err.find("downloading interrupted"), std::string::npos) << end.err;
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"pipe"}) << "a file was left beside the FIFO";
  }
}

TEST_F(HostProgramSignalsTest, AReaderThatGoesAwayStopsADownloadToStandardOutputInOrder) {
  RunningHost host({"get", kProgramPicture, "-"});
  ASSERT_TRUE(host.started());
  // The picture is larger than a pipe holds: the program waits for the test.
  ASSERT_EQ(host.read(1000).size(), 1000u);
  host.closeOutput();
  HostProcessEnd end = host.finish();
  EXPECT_EQ(end.killedBy, 0) << "the program was ended by the signal itself";
  EXPECT_EQ(end.exitCode, 128 + SIGPIPE) << end.err;
  EXPECT_NE(end.err.find("downloading interrupted"), std::string::npos) << end.err;
}

TEST_F(HostProgramSignalsTest, AReaderOfStandardErrorThatWentAwayStopsNothing) {
  // The messages are lost with their reader; the work and its results are
  // not, and the answer is the command's.
  const std::string target = folder + "/picture.jpg";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* result;  // what standard output must hold
  } cases[] = {
      {"get into a file", {"get", kProgramPicture, target}, " -> "},
      {"rm", {"rm", kProgramPicture}, " deleted\n"},
      {"mkdir", {"mkdir", "A:\\NEW"}, " created\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostProcessSetup unread;
    unread.errorsUnread = true;
    RunningHost host(c.args, unread);
    ASSERT_TRUE(host.started());
    HostProcessEnd end = host.finish();
    EXPECT_EQ(end.killedBy, 0) << "the program was ended by the signal itself";
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_NE(end.out.find(c.result), std::string::npos) << end.out;
  }
  EXPECT_EQ(std::filesystem::file_size(target), kProgramPictureBytes);
  HostProcessSetup unread;
  unread.errorsUnread = true;
  RunningHost toOutput({"get", kProgramPicture, "-"}, unread);
  ASSERT_TRUE(toOutput.started());
  HostProcessEnd end = toOutput.finish();
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(end.out.size(), kProgramPictureBytes) << "standard output did not get the whole picture";
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"picture.jpg"});
}

TEST_F(HostProgramSignalsTest, ASignalOnceTheResultIsSaidLeavesTheCommandsAnswer) {
  const std::string target = folder + "/picture.jpg";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* result;  // the line that says the work is done
    int signal;
  } cases[] = {
      {"get, Ctrl-C", {"get", kProgramPicture, target}, " -> ", SIGINT},
      {"get, SIGTERM", {"--force", "get", kProgramPicture, target}, " -> ", SIGTERM},
      {"rm, Ctrl-C", {"rm", kProgramPicture}, " deleted\n", SIGINT},
      {"rm, the terminal closed", {"rm", kProgramPicture}, " deleted\n", SIGHUP},
      {"mkdir, Ctrl-\\", {"mkdir", "A:\\NEW"}, " created\n", SIGQUIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunningHost host(c.args);
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.readUntil(c.result)) << host.readSoFar();
    host.signal(c.signal);
    HostProcessEnd end = host.finish();
    EXPECT_EQ(end.killedBy, 0) << "the program was ended by the signal after its work";
    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_EQ(end.err.find("interrupted"), std::string::npos) << end.err;
  }
  EXPECT_EQ(std::filesystem::file_size(target), kProgramPictureBytes);
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"picture.jpg"});
}

TEST_F(HostProgramSignalsTest, ASignalOnceADownloadToStandardOutputIsWholeLeavesItsAnswer) {
  RunningHost host({"get", kProgramPicture, "-"});
  ASSERT_TRUE(host.started());
  ASSERT_EQ(host.read(kProgramPictureBytes).size(), kProgramPictureBytes);
  host.signal(SIGTERM);
  HostProcessEnd end = host.finish();
  EXPECT_EQ(end.killedBy, 0) << "the program was ended by the signal after its work";
  EXPECT_EQ(end.exitCode, 0) << end.err;
  EXPECT_EQ(end.err.find("interrupted"), std::string::npos) << end.err;
}

TEST_F(HostProgramSignalsTest, CtrlCAtFormatsQuestionFormatsNothing) {
  HostProcessSetup person;
  person.terminalInput = true;
  RunningHost host({"format", "A:"}, person);
  ASSERT_TRUE(host.started());
  // The question waits for the person's answer.
  ASSERT_TRUE(host.errorHolds("Format A:\\? Every picture on it will be lost. [y/N] "));
  host.signal(SIGINT);
  HostProcessEnd end = host.finish();
  EXPECT_EQ(end.killedBy, 0) << "the program was ended by the signal itself";
  EXPECT_EQ(end.exitCode, 130) << end.err;
  EXPECT_NE(end.err.find("format interrupted: nothing was formatted"), std::string::npos) << end.err;
  EXPECT_EQ(end.out, "");
}

}  // namespace
}  // namespace qlltest
