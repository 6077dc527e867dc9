// What a recording may be written into: only a regular file, looked at
// without waiting for it, and never on the descriptor of a standard stream.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Root recording into a folder anyone may write in, as /tmp: another user's
// link there, or a second name of root's private file, does not make that
// file the recording, and another user's file there does not receive it.
TEST_F(RecordingTargetsTest, AnotherUsersNameInAStickySharedFolderIsNotRecordedInto) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting another user's files and links takes root";
  constexpr uid_t kOtherUser = 4322;
  const std::string secret = folder_ + "/secret";
  std::ofstream(secret) << "root's own";
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const std::string shared = folder_ + "/shared";
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string link = shared + "/link.pcap";
  ASSERT_EQ(::symlink(secret.c_str(), link.c_str()), 0);
  ASSERT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);
  const std::string theirs = shared + "/theirs.pcap";
  std::ofstream(theirs) << "their file";
  ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);

  // A second name of root's file, as another user may make where the
  // kernel lets anyone link a file they do not own.
  const std::string linked = shared + "/linked.pcap";
  ASSERT_EQ(::link(secret.c_str(), linked.c_str()), 0);

  EXPECT_FALSE(startRecording(link));
  EXPECT_FALSE(startRecording(theirs));
  EXPECT_FALSE(startRecording(linked));
  const auto text = [](const std::string& path) {
    const std::vector<std::uint8_t> bytes = testsupport::readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(text(secret), "root's own");
  EXPECT_EQ(text(theirs), "their file");
  // This user's own name there is recorded into.
  const std::string mine = shared + "/mine.pcap";
  ASSERT_TRUE(startRecording(mine));
  stopRecording();
  EXPECT_EQ(testsupport::readWholeFile(mine).size(), testsupport::kFileHeaderBytes);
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
