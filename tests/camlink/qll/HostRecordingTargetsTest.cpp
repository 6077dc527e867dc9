// Where a USB recording (PLATFORM_USB_PCAP) may go, seen through the real
// program: only into a regular file, opened without waiting, never on the
// descriptor of a standard stream. What cannot be recorded is one warning
// and the run goes on with its own answer: a FIFO does not hold the run up,
// a device is not written into, a disk that fills ends the recording (not
// the program), and with standard output closed the results do not land in
// the recording.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "HostFixture.h"
#include "RunningHost.h"

namespace qlltest {
namespace {

// What `info` prints first about the sample camera.
constexpr const char* kModelLine = "Model:    Quill 300";
// A pcap file's first bytes: its magic number, little-endian.
const std::string kPcapMagic = "\xD4\xC3\xB2\xA1";

std::size_t occurrencesOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

using HostRecordingTargetsTest = HostProcessTest;

TEST_F(HostRecordingTargetsTest, OnlyARegularFileIsARecordingAndTheRunGoesOn) {
  const std::string fifo = folder + "/fifo.pcap";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string heard = folder + "/heard.pcap";
  ASSERT_EQ(::mkfifo(heard.c_str(), 0600), 0);
  // A reader on this one: an open for writing would not wait.
  int listener = ::open(heard.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(listener, 0);
  const std::string small = folder + "/small.pcap";
  constexpr rlim_t kDiskRoom = 4096;
  const std::string written = folder + "/written.pcap";
  HostProcessSetup plain, filling, outputClosed;
  filling.fileSizeLimit = kDiskRoom;
  outputClosed.outputClosed = true;

  struct Case {
    const char* what;
    std::string path;
    HostProcessSetup setup;
    int exitCode;
    std::string says;  // on standard error, once
    bool results;      // the results reach standard output
  } cases[] = {
      {"a FIFO nobody reads", fifo, plain, 0, "fifo.pcap: cannot record the USB transfers there (not a regular file)",
       true},
      {"a FIFO with a reader", heard, plain, 0, "heard.pcap: cannot record the USB transfers there (not a regular file)",
       true},
      {"a device", "/dev/full", plain, 0, "/dev/full: cannot record the USB transfers there (not a regular file)", true},
      {"a disk that fills", small, filling, 0,
       "the USB recording " + small + " could not be written (File too large)", true},
      {"standard output closed", written, outputClosed, sim::host::kExitLocalFile,
       "writing the results to standard output: Bad file descriptor", false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setup.environment.push_back("PLATFORM_USB_PCAP=" + c.path);
    RunningHost host({"info"}, c.setup);
    ASSERT_TRUE(host.started());
    HostProcessEnd end = host.finish();
    EXPECT_EQ(end.killedBy, 0) << "the program was ended by a signal";
    EXPECT_EQ(end.exitCode, c.exitCode) << end.err;
    EXPECT_EQ(occurrencesOf(end.err, c.says), 1u) << end.err;
    EXPECT_EQ(end.out.find(kModelLine) != std::string::npos, c.results) << end.out;
  }
  char byte = 0;
  EXPECT_LE(::read(listener, &byte, 1), 0) << "the FIFO was written into";
  ::close(listener);
  // The recording that filled the disk holds what fitted, from its start.
  std::string recorded = readFile(small);
  EXPECT_EQ(recorded.substr(0, 4), kPcapMagic);
  EXPECT_LE(recorded.size(), kDiskRoom);
  // With standard output closed, the recording is a recording still.
  recorded = readFile(written);
  EXPECT_EQ(recorded.substr(0, 4), kPcapMagic);
  EXPECT_EQ(recorded.find("Model:"), std::string::npos) << "the results were written into the recording";
}

// The recording is written out as the program ends: a disk that fills
// then is a warning too, not the end of a run whose work is done.
TEST_F(HostRecordingTargetsTest, ARecordingThatFillsTheDiskAsTheRunEndsIsAWarning) {
  const std::string whole = folder + "/whole.pcap";
  HostProcessSetup unlimited;
  unlimited.environment = {"PLATFORM_USB_PCAP=" + whole};
  RunningHost first({"info"}, unlimited);
  ASSERT_EQ(first.finish().exitCode, 0);
  // The file is written in blocks of this size; room for all but the end of
  // the last one makes the write that fails the one at the exit.
  constexpr std::uintmax_t kBlock = 4096, kShort = 100;
  std::uintmax_t size = std::filesystem::file_size(whole);
  ASSERT_GT(size % kBlock, kShort) << "the last block would be written before the exit";

  const std::string cut = folder + "/cut.pcap";
  HostProcessSetup filling;
  filling.environment = {"PLATFORM_USB_PCAP=" + cut};
  filling.fileSizeLimit = size - kShort;
  RunningHost host({"info"}, filling);
  HostProcessEnd end = host.finish();
  EXPECT_EQ(end.killedBy, 0) << "the program was ended by the signal of the file size limit";
  EXPECT_EQ(end.exitCode, 0) << end.err;
  EXPECT_NE(end.out.find(kModelLine), std::string::npos) << end.out;
  EXPECT_EQ(occurrencesOf(end.err, "could not be written (File too large)"), 1u) << end.err;
}

}  // namespace
}  // namespace qlltest
