// What a recording may be written into: only a regular file, looked at
// without waiting for it, and never on the descriptor of a standard stream.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "UsbmonCapture.h"
#include "platform/usb/Recording.h"

namespace platform::usb::test {
namespace {

class RecordingTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/camlink-recording-targets-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    stopRecording();
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
};

TEST_F(RecordingTargetsTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  const std::string fifo = folder_ + "/fifo.pcap";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = folder_ + "/link.pcap";
  ASSERT_EQ(::symlink("/dev/full", link.c_str()), 0);
  for (const std::string& target : {fifo, std::string("/dev/full"), link, folder_}) {
    EXPECT_FALSE(startRecording(target)) << target;
  }
  // A link to a regular file leads to it.
  const std::string file = folder_ + "/file.pcap";
  const std::string toFile = folder_ + "/to-file.pcap";
  std::ofstream(file) << "an older recording, longer than a pcap file's header";
  ASSERT_EQ(::symlink(file.c_str(), toFile.c_str()), 0);
  ASSERT_TRUE(startRecording(toFile));
  stopRecording();
  EXPECT_EQ(testsupport::readWholeFile(file).size(), testsupport::kFileHeaderBytes) << "the old file was not replaced";
}

TEST_F(RecordingTargetsTest, ARecordingNeverTakesAStandardStreamsNumber) {
  const std::string file = folder_ + "/run.pcap";
  std::fflush(stdout);
  int savedOutput = ::dup(STDOUT_FILENO);
  ASSERT_GE(savedOutput, 0);
  ::close(STDOUT_FILENO);
  bool started = startRecording(file);
  // Standard output's number is still free: the recording took another.
  bool outputFree = ::fcntl(STDOUT_FILENO, F_GETFD) < 0;
  stopRecording();
  ::dup2(savedOutput, STDOUT_FILENO);
  ::close(savedOutput);
  EXPECT_TRUE(started);
  EXPECT_TRUE(outputFree) << "the recording took standard output's descriptor";
}

}  // namespace
}  // namespace platform::usb::test
