// Output the person cannot see is an error: results that do not reach
// standard output end the real program's run with exit 5 and the system's
// reason; a USB recording that cannot be made is a warning and the run goes
// on; a tour into a folder no file can be made in gives the system's reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostFixture.h"

extern char** environ;

namespace qlltest {
namespace {

using namespace sim::host;

struct ProgramRun {
  int exitCode = -1;
  std::string err;
};

// Runs the camlink-host program with `args`, its standard output going to
// `output`, with `environment` added to this process's.
ProgramRun runProgram(const std::vector<std::string>& args, const std::string& output,
                      const std::vector<std::string>& environment = {}) {
  std::string errPath = ::testing::TempDir() + "host-err-" + std::to_string(getpid());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> words = {CAMLINK_HOST_PROGRAM};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = environment;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.push_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  ProgramRun result;
  int spawned = posix_spawn(&pid, CAMLINK_HOST_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  std::ifstream said(errPath);
  result.err.assign(std::istreambuf_iterator<char>(said), {});
  std::filesystem::remove(errPath);
  return result;
}

TEST(HostOutputTest, ResultsIntoAFullOutputAreALocalFailure) {
  for (const char* command : {"list", "info", "--help"}) {
    ProgramRun run = runProgram({command}, "/dev/full");
    EXPECT_EQ(run.exitCode, kExitLocalFile) << command << ": " << run.err;
    EXPECT_NE(run.err.find("standard output: No space left on device"), std::string::npos) << command << run.err;
  }
}

TEST(HostOutputTest, ARecordingThatCannotBeMadeIsAWarningAndTheRunGoesOn) {
  const std::string results = ::testing::TempDir() + "host-out-" + std::to_string(getpid());
  ProgramRun run = runProgram({"info"}, results, {"PLATFORM_USB_PCAP=/nonexistent-folder/run.pcap"});
  std::ifstream said(results);
  std::string out(std::istreambuf_iterator<char>(said), {});
  std::filesystem::remove(results);
  EXPECT_EQ(run.exitCode, kExitOK) << run.err;
  EXPECT_NE(run.err.find("PLATFORM_USB_PCAP=/nonexistent-folder/run.pcap: cannot record"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
  EXPECT_NE(out.find("Model:    Quill 300"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder"));
}

// Even root cannot make a file under a regular file, nor in /proc/self.
TEST_F(HostTest, ATourIntoAFolderNoFileCanBeMadeInGivesTheSystemsReason) {
  const std::string plain = folder + "/plain";
  std::ofstream(plain) << "a file, not a folder";
  expectRuns({
      {{"settings", "--tour", plain + "/windows"}, kExitLocalFile, "Not a directory"},
      {{"choose", "--tour", plain}, kExitLocalFile, "Not a directory"},
      {{"settings", "--tour", "/proc/self"},
       kExitLocalFile,
       "cannot write /proc/self/camlink-camera-information.png: No such file or directory"},
  });
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace qlltest
