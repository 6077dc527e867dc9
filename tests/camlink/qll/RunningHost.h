// The camlink-host program in a process of its own, left running while the
// test looks at what it shows and acts on it: sends it a signal once its
// result line has come, stops reading its output, and then waits for its end.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qlltest {

// How the program is started.
struct HostProcessSetup {
  std::vector<std::string> environment;  // added to this process's
  bool outputClosed = false;             // standard output closed, as `>&-` leaves it
  bool errorsUnread = false;             // standard error a pipe whose reader went away
  bool terminalInput = false;            // standard input a terminal nobody types on
  std::optional<rlim_t> fileSizeLimit;   // bytes, as `ulimit -f` sets it
  std::optional<rlim_t> openFilesLimit;  // descriptors, as `ulimit -n` sets it
  std::optional<uid_t> user;             // run as this user, in the group of that number (root only)
  bool testHooks = false;                // the tests' build, which `environment` may ask for hooks (TestHooks.h)
};

// How the program ended.
struct HostProcessEnd {
  int exitCode = -1;  // -1 when it did not exit by itself
  int killedBy = 0;   // the signal that ended it, if one did
  std::string out;    // what the test had not read of standard output
  std::string err;
};

class RunningHost {
 public:
  // Starts camlink-host with `args`; standard output is a pipe the test
  // reads (unless closed), standard error a file (unless unread).
  explicit RunningHost(const std::vector<std::string>& args, const HostProcessSetup& setup = {});
  // Kills the program if it still runs.
  ~RunningHost();
  RunningHost(const RunningHost&) = delete;
  RunningHost& operator=(const RunningHost&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Reads standard output until what was read holds `text`; false when the
  // output ended (or a bound of time passed) first.
  bool readUntil(const std::string& text);
  // Reads `bytes` of standard output (fewer when it ends first).
  std::string read(std::size_t bytes);
  // Waits until standard error holds `text`; false when a bound of time
  // passed first.
  bool errorHolds(const std::string& text) const;
  // What was read of standard output so far.
  const std::string& readSoFar() const { return read_; }
  // The test stops reading: the program's next write finds no reader.
  void closeOutput();
  void signal(int number);
  // Waits for the end, within a bound (kChildEndBound once a signal was
  // sent, whatever the program does with it): a program still running then
  // is killed and the test fails.
  HostProcessEnd finish();

 private:
  pid_t pid_ = -1;
  int output_ = -1;    // the test's end of the pipe
  int terminal_ = -1;  // the test's end of standard input's terminal
  // Reads as read() does, until `end` at the latest.
  std::string readBefore(std::size_t bytes, std::chrono::steady_clock::time_point end);

  std::string errPath_;
  std::string read_;
  bool signalled_ = false;  // the test sent the program a signal
};

// A test of the program in processes of its own, with a new folder for the
// files it makes.
class HostProcessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string folder;
};

}  // namespace qlltest
