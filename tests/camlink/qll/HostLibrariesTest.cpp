// The libraries a real camlink-host process maps while it downloads: a get
// draws nothing, so it must not carry the drawing libraries (X11, FreeType,
// libpng) or the platform's drawing module, which cost about a megabyte of
// memory in every process that maps them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/quickdraw/PixelBuffer.h"

extern char** environ;

namespace {

// What a drawing process maps and a download must not.
constexpr std::array kDrawingLibraries = {"libplatform_drawing.so", "libX11.so", "libxcb.so", "libfreetype.so",
                                          "libpng16.so"};
// IMG_0003.JPG of the sample card: larger than a pipe holds, so the host is
// still downloading when the test stops reading.
constexpr std::size_t kSampleFileBytes = 412 * 1024 + 190;

// The file names of everything process `pid` maps.
std::set<std::string> mappedFiles(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> files;
  for (std::string line; std::getline(maps, line);) {
    std::size_t slash = line.find('/');
    if (slash != std::string::npos) files.insert(line.substr(line.rfind('/') + 1));
  }
  return files;
}

// The drawing libraries among `files`.
std::vector<std::string> drawingLibrariesAmong(const std::set<std::string>& files) {
  std::vector<std::string> found;
  for (const std::string& file : files)
    for (const char* library : kDrawingLibraries)
      if (file.rfind(library, 0) == 0) found.push_back(file);
  return found;
}

TEST(HostLibrariesTest, DownloadingProcessMapsNoDrawingLibrary) {
  int pipeFds[2];
  ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {CAMLINK_HOST_PROGRAM, "get", "A:\\DCIM\\100QUILL\\IMG_0003.JPG", "-"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, CAMLINK_HOST_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  ASSERT_EQ(spawned, 0);

  // The first bytes of the picture: the camera is open and the download
  // under way, and it cannot end before the rest is read.
  std::vector<char> received(4096);
  std::size_t total = 0;
  while (total < received.size()) {
    ssize_t got = read(pipeFds[0], received.data() + total, received.size() - total);
    if (got <= 0) break;
    total += std::size_t(got);
  }
  std::set<std::string> mapped = mappedFiles(pid);
  for (ssize_t got; (got = read(pipeFds[0], received.data(), received.size())) > 0;) total += std::size_t(got);
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);

  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "camlink-host get failed: " << status;
  EXPECT_EQ(total, kSampleFileBytes) << "the whole picture came through";
  EXPECT_TRUE(mapped.count("libplatform.so")) << "the maps were read while the host ran";
  EXPECT_EQ(drawingLibrariesAmong(mapped), std::vector<std::string>{});
}

TEST(HostLibrariesTest, DrawingLoadsTheDrawingLibraries) {
  // The same look finds them in a process that has made a PNG file.
  platform::quickdraw::PixelBuffer image(2, 2);
  ASSERT_FALSE(platform::display::encodePng(image).empty());
  std::vector<std::string> found = drawingLibrariesAmong(mappedFiles(getpid()));
  EXPECT_NE(std::find(found.begin(), found.end(), "libplatform_drawing.so"), found.end());
  EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                          [](const std::string& file) { return file.rfind("libpng16", 0) == 0; }));
}

}  // namespace
