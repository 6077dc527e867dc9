// The host program itself, run as a person runs it: with the emulated world
// it opens the world's own resource file, so the library, whose bundle lists
// no PTP camera, still lists and opens the emulated PTP camera.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SampleCamera.h"

extern char** environ;

namespace qlltest {
namespace {

struct PtpProgramRun {
  int exitCode;
  std::string out;
};

// Runs camlink-host with `args`, its standard output into a file of `folder`.
PtpProgramRun runProgram(const std::filesystem::path& folder, std::vector<std::string> args) {
  const std::filesystem::path outPath = folder / "out.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  args.insert(args.begin(), CAMLINK_HOST_PROGRAM);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, CAMLINK_HOST_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return {-1, ""};
  std::ifstream out(outPath);
  return {WEXITSTATUS(status), std::string(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>())};
}

std::vector<char> fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(HostProgramPtpTest, TheEmulatedWorldsPtpCameraIsListedAndOpened) {
  char pattern[] = "/tmp/camlink-program-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path folder = pattern;

  PtpProgramRun list = runProgram(folder, {"--ptp", "list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_NE(list.out.find("2  Vorel Quill 600"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("product 0x3337"), std::string::npos) << list.out;

  const std::filesystem::path copy = folder / "copy.jpg";
  PtpProgramRun get = runProgram(folder, {"--ptp", "--camera", "2", "get", "A:\\DCIM\\100VOREL\\IMG_0002.JPG", copy});
  EXPECT_EQ(get.exitCode, 0) << get.out;
  // The picture as the emulated camera holds it.
  auto picture = sim::host::makeSamplePtpCamera()->camera().findObject(0x00010001, "DCIM\\100VOREL\\IMG_0002.JPG");
  ASSERT_TRUE(picture);
  std::shared_ptr<const sim::ptp::Bytes> expected = picture->bytes();
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(fileBytes(copy), std::vector<char>(expected->begin(), expected->end()));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qlltest
