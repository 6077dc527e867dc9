/*
 * Test support for running the camera host program in this process against an emulated camera,
 * plus small helpers for reading and checking local files. HostTest::SetUp makes a temporary
 * folder, points the platform's folder root and bundle paths at it, opens the emulated world and
 * plugs in the sample camera; TearDown undoes these steps and deletes the folder. run hands the
 * host temporary files for its output and error streams and copies their text into out and err,
 * which expectRuns and plugReflexWorld then inspect.
 */
#include "HostFixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "EmulatedWorld.h"
#include "HostInterrupt.h"
#include "HostSession.h"
#include "OwnSignals.h"
#include "QllFixture.h"
#include "Waits.h"
#include "platform/BundlePaths.h"
#include "platform/PlatformTesting.h"
#include "platform/files/FolderRoot.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ReflexWorld.h"
#include "sim/compact/MemoryCard.h"

namespace qlltest {

std::string readText(std::FILE* file) {
  // The host has just written through this stream, so it is rewound before being read from its
  // first byte.
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(char(c));
  return text;
}

std::string cameraNumber(const std::string& list, const std::string& model) {
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    // Returns the first space-separated word of the first line holding the model followed by a
    // space; for the line "2 Quill 300 ready" and model "Quill 300" this gives "2".
    if (line.find(model + " ") != std::string::npos) return line.substr(0, line.find(' '));
  }
  return "none";
}

WatchedOutput::WatchedOutput(std::function<void(const std::string&)> watch)
    : watch_(std::move(watch)), file_(fopencookie(this, "w", {nullptr, &WatchedOutput::take, nullptr, nullptr})) {
  // With no buffering, each write reaches take at once, so the watcher sees the text while the run
  // is still going.
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

WatchedOutput::~WatchedOutput() { std::fclose(file_); }

ssize_t WatchedOutput::take(void* cookie, const char* data, size_t size) {
  auto* self = static_cast<WatchedOutput*>(cookie);
  self->written_.append(data, size);
  // The watcher gets everything written so far, not just this piece; returning size tells stdio
  // the whole write succeeded.
  self->watch_(self->written_);
  return ssize_t(size);
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<OpenFile> filesOpenIn(const std::string& folder) {
  std::vector<OpenFile> files;
  for (const auto& open : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string name = std::filesystem::read_symlink(open.path(), error).string();
    // A descriptor whose link cannot be read is skipped. The trailing slash stops "/tmp/a" from
    // matching files in "/tmp/ab".
    if (!error && name.rfind(folder + "/", 0) == 0) files.push_back({open.path().string(), name});
  }
  return files;
}

bool isWholeJpeg(const std::string& bytes) {
  // An image cut short lacks the final FF D9, and one of four bytes or fewer is not counted as
  // whole.
  return bytes.size() > 4 && bytes.compare(0, 2, "\xFF\xD8") == 0 &&
         bytes.compare(bytes.size() - 2, 2, "\xFF\xD9") == 0;
}

void HostTest::SetUp() {
  // mkdtemp replaces the XXXXXX in place, so the buffer must be writable; if it fails, ASSERT ends
  // SetUp early.
  char pattern[] = "/tmp/camlink-host-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  folder = pattern;
  platform::files::setFolderRootForTests(folder);
  platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR});
  platform::cf::setMainBundleDirectory(std::filesystem::path(SIM_REFLEX_HOSTS_DIR) / "standard");
  world.emplace(SIM_WORLD_RESOURCES);
  ASSERT_TRUE(world->isOpen());
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(camera), 0u);
}

void HostTest::TearDown() {
  // The world is closed before the bus is emptied and the platform reset, the reverse of the order
  // SetUp used.
  world.reset();
  platform::usb::VirtualBus::instance().unplugAll();
  sim::reflex::reset();
  platform::resetForTests();
  std::filesystem::remove_all(folder);
}

void HeadlessWindowsTest::SetUp() {
  HostTest::SetUp();
  sim::host::showWindowsHeadlessForTests(true);
}

void HeadlessWindowsTest::TearDown() {
  sim::host::showWindowsHeadlessForTests(false);
  HostTest::TearDown();
}

std::string HostTest::cardFile(const std::string& path) const {
  const std::optional<sim::compact::MemoryCard> card = camera->camera().card(sim::host::kSampleDrive);
  const auto& bytes = *card->findFile(path)->bytes();
  return {bytes.begin(), bytes.end()};
}

void HostTest::putOnCard(const std::string& path, std::vector<std::uint8_t> bytes, std::uint16_t attributes) {
  // The card is changed as a copy, so the new file reaches the camera only when the card is
  // removed and the copy inserted. If addFile fails, the ASSERT returns first and the camera keeps
  // its old card.
  sim::compact::MemoryCard card = *camera->camera().card(sim::host::kSampleDrive);
  ASSERT_TRUE(card.addFile(path, std::move(bytes), attributes)) << path;
  camera->camera().removeCard(sim::host::kSampleDrive);
  camera->camera().insertCard(std::move(card));
}

void HostTest::signalAtRead(std::uint32_t messageId, std::size_t reads, int signal) {
  camera->actAtRead({messageId}, reads, [signal] {
    // Nothing tells when a handler has run: the flag it sets is looked at.
    if (sendToThisProgram(signal)) {
      // The waiting happens inside the camera's read, so that read stays held until the host has
      // seen the signal.
      EXPECT_TRUE(testsupport::waitUntil("the signal taken", sim::host::interrupted));
    }
  });
}

std::size_t HostTest::bytesAskedOfCamera() const {
  std::vector<std::size_t> reads = camera->camera().bulkInReads();
  // Adds up the sizes of every bulk-in read the camera has recorded.
  return std::accumulate(reads.begin(), reads.end(), std::size_t(0));
}

int HostTest::run(const std::vector<std::string>& args) {
  std::FILE* outFile = std::tmpfile();
  std::FILE* errFile = std::tmpfile();
  int code = sim::host::runHost(args, outFile, errFile);
  out = readText(outFile);
  err = readText(errFile);
  std::fclose(outFile);
  std::fclose(errFile);
  return code;
}

std::string HostTest::plugReflexWorld() {
  std::FILE* said = std::tmpfile();
  // What the plugging writes is thrown away; only the output of list is returned.
  sim::host::plugReflexCameras(said);
  std::fclose(said);
  EXPECT_EQ(run({"list"}), sim::host::kExitOK) << err;
  return out;
}

void HostTest::expectRuns(const std::vector<HostCase>& cases, const std::vector<std::string>& leading) {
  for (const HostCase& c : cases) {
    std::vector<std::string> args = leading;
    // The shared options come first: leading {"--camera", "2"} with {"format", "b:"} runs
    // "--camera 2 format b:".
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string line;
    for (const std::string& arg : args) line += arg + " ";
    EXPECT_EQ(run(args), c.exitCode) << line << "\n" << out << err;
    // A run that is expected to succeed is checked against out; any other expected code is checked
    // against err.
    const std::string& said = c.exitCode == sim::host::kExitOK ? out : err;
    EXPECT_NE(said.find(c.says), std::string::npos) << line << "\n" << out << err;
  }
}

}  // namespace qlltest
