// The host program's runs in this process: camlink's bundle, the emulated
// drivers and the emulated world's resource file where the program finds
// them, the sample camera plugged in.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostRun.h"
#include "SampleCamera.h"
#include "WorldResources.h"

namespace qlltest {

// A command line and what its run answers.
struct HostCase {
  std::vector<std::string> args;
  int exitCode;
  const char* says;  // in out (success) or err (failure)
};

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the host with `args`; its exit code, with what it wrote in out and err.
  int run(const std::vector<std::string>& args);
  // Runs each case after `leading` (options for every case) and checks its
  // exit code and message.
  void expectRuns(const std::vector<HostCase>& cases, const std::vector<std::string>& leading = {});
  // Plugs in the emulated world's reflex cameras (`--reflex`); answers what
  // `list` then says.
  std::string plugReflexWorld();

  // The bytes of the file at `path` on the sample camera's card
  // ("DCIM\\100QUILL\\IMG_0001.JPG").
  std::string cardFile(const std::string& path) const;
  // Adds a file to the sample camera's card ("DCIM\\100QUILL\\MVI_0001.MOV").
  void putOnCard(const std::string& path, std::vector<std::uint8_t> bytes, std::uint16_t attributes = 0);
  // Sends `signal` to this program, as a terminal or `kill` would, when the
  // host starts a read with `reads` bulk-in reads done since it sent a
  // command of `messageId` (a download's data flowing, an upload's blocks
  // answered), and holds that read until the signal was taken: the run meets
  // the signal at that point of the transfer, however busy the machine. A
  // signal the guard does not send (OwnSignals.h) holds nothing: the run goes
  // on to its end and the test fails.
  void signalAtRead(std::uint32_t messageId, std::size_t reads, int signal);
  // The bytes the host asked of the camera in bulk-in reads since recordFromNow.
  std::size_t bytesAskedOfCamera() const;

  std::shared_ptr<sim::compact::VirtualCompactCamera> camera = sim::host::makeSampleCamera();
  // The emulated world's resource file, open as camlink-host opens it.
  std::optional<sim::host::WorldResources> world;
  std::string folder;  // a new temporary folder, also the preferences' root
  std::string out, err;
};

// The host's windows shown headless for a person, whom a scripted user
// plays, rather than on X11.
class HeadlessWindowsTest : public HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

std::string readText(std::FILE* file);
// The number `list` gives the camera of `model` ("none" when it lists none).
std::string cameraNumber(const std::string& list, const std::string& model);

// An output stream for a run whose writes are kept and shown to `watch`, all
// written so far, as they come: what the run says, looked at while it runs.
class WatchedOutput {
 public:
  explicit WatchedOutput(std::function<void(const std::string& written)> watch);
  ~WatchedOutput();
  WatchedOutput(const WatchedOutput&) = delete;
  WatchedOutput& operator=(const WatchedOutput&) = delete;

  std::FILE* file() const { return file_; }
  const std::string& written() const { return written_; }

 private:
  static ssize_t take(void* cookie, const char* data, size_t size);

  std::function<void(const std::string&)> watch_;
  std::string written_;
  std::FILE* file_;
};

// Local files as a test sets them up and looks at them.
void writeText(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);
// The names in `folder`, sorted.
std::vector<std::string> namesIn(const std::string& folder);
// A file this process has open: its descriptor's path (/proc/self/fd/N,
// whose status is the file's, unnamed too) and the name the system gives it.
struct OpenFile {
  std::string descriptor;
  std::string name;
};
// The files this process has open in `folder`.
std::vector<OpenFile> filesOpenIn(const std::string& folder);
// Whether `bytes` are a JPEG image from its start marker to its end marker:
// an image cut short has no end.
bool isWholeJpeg(const std::string& bytes);

}  // namespace qlltest
