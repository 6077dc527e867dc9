// The file commands with a plain reply: their frames byte for byte, what
// they store, the camera's refusals, and the host arguments refused before
// anything is sent.
#include <gtest/gtest.h>

#include <cstring>

#include "FileCommandsFixture.h"

namespace camlink::test {
namespace {

// The bytes of `s` with its terminating NUL.
Bytes text(const char* s) { return Bytes(s, s + std::strlen(s) + 1); }
// A command frame of category 0x0201: header, head, arguments.
Bytes frame(UInt32 messageID, const Bytes& args) {
  // These are the 16 head bytes plus the arguments, so text(kPicture) of 30 bytes gives 46.
  UInt32 size = UInt32(16 + args.size());
  return header(size, 0x0201, 0) + words({2, messageID, size, 0}) + args;
}

// Two NUL-ended paths, and the literal's own NUL ends the list, so `sizeof kList` covers a double
// NUL at its end.
const char kList[] = "A:\\DCIM\\100QUILL\\IMG_0001.JPG\0A:\\DCIM\\100QUILL\\IMG_0002.JPG\0";

class FilePlainCommandsTest : public FileCameraTest {
 protected:
  void SetUp() override {
    FileCameraTest::SetUp();
    sim::compact::MemoryCard changed = *card();
    // The ten bytes of this file are counted in the free space checked later.
    changed.addFile("DCIM\\100QUILL\\IMG_0002.JPG", Bytes(10, 2));
    camera().insertCard(changed);
  }
};

// The cases share one card, so their order matters: the folder is created before it is removed,
// and the attributes and times are set on both listed files.
TEST_F(FilePlainCommandsTest, EachCommandSendsItsFrameAndTheCameraDoesIt) {
  SInt32 size = -1;
  MyGetFileSizeParam sizeBlock{kPicture, &size};
  MySetFileAttrbtParam attributes{kList, 0x22};
  MySetFileTimesParam times{kList, 1234567};
  UInt32 total = 0, free = 0;
  MyGetDriverFrSpcParam space{kDrive, &total, &free};
  UInt32 handle = 0;
  MyOpenFileParam open{kPicture, &handle};
  struct Case {
    const char* what;
    MyCommandType type;
    void* param;
    Bytes frame;
  } cases[] = {
      {"size", kCmdGetFileSize, &sizeBlock, frame(kMsgGetFileSize, text(kPicture))},
      {"attributes", kCmdSetFileAttributes, &attributes,
       frame(kMsgSetFileAttributes, words({0x22}) + Bytes(kList, kList + sizeof kList))},
      {"times", kCmdSetFileTimes, &times,
       frame(kMsgSetFileTimes, words({1234567}) + Bytes(kList, kList + sizeof kList))},
      {"create folder", kCmdCreateDirectory, const_cast<char*>("A:\\DCIM\\101QUILL"),
       frame(kMsgCreateDirectory, text("A:\\DCIM\\101QUILL"))},
      {"remove folder", kCmdRemoveDirectory, const_cast<char*>("A:\\DCIM\\101QUILL"),
       frame(kMsgRemoveDirectory, text("A:\\DCIM\\101QUILL"))},
      {"drive space", kCmdGetDriveFreeSpace, &space, frame(kMsgGetDriveFreeSpace, text(kDrive))},
      {"open", kCmdOpenFile, &open, frame(kMsgOpenFile, text(kPicture))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before each case, so each command must send exactly one frame.
    camera().clearReceived();
    EXPECT_EQ(run(c.type, c.param), 0);
    EXPECT_EQ(commandFrames(), std::vector<Bytes>{c.frame});
  }
  EXPECT_EQ(size, SInt32(kPictureBytes));
  std::optional<sim::compact::MemoryCard> snapshot = card();
  ASSERT_TRUE(snapshot);
  const sim::compact::CardFile* second = snapshot->findFile("DCIM\\100QUILL\\IMG_0002.JPG");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->attributes, 0x22);
  EXPECT_EQ(second->timeStamp, 1234567u);
  EXPECT_NE(card()->findFolder("DCIM"), nullptr);
  // Once 101QUILL has been created and removed, DCIM holds only its first folder again.
  EXPECT_EQ(card()->findFolder("DCIM")->folders.size(), 1u);
  EXPECT_EQ(total, 64u << 20);
  // The capacity minus the picture's 12000 bytes and the second file's 10.
  EXPECT_EQ(free, (64u << 20) - kPictureBytes - 10);
  EXPECT_NE(handle, 0u);

  MySeekFileParam seek{handle, 100, 0};
  camera().clearReceived();
  EXPECT_EQ(run(kCmdSeekFile, &seek), 0);
  EXPECT_EQ(commandFrames(), std::vector<Bytes>{frame(kMsgSeekFile, words({handle, 100, 0}))});
  camera().clearReceived();
  // The close handler takes a pointer to the handle itself.
  EXPECT_EQ(run(kCmdCloseFile, &handle), 0);
  EXPECT_EQ(commandFrames(), std::vector<Bytes>{frame(kMsgCloseFile, words({handle}))});
  camera().clearReceived();
  EXPECT_EQ(run(kCmdDeleteFiles, const_cast<char*>(kList)), 0);
  EXPECT_EQ(commandFrames(), std::vector<Bytes>{frame(kMsgDeleteFiles, Bytes(kList, kList + sizeof kList))});
  // The delete takes the list directly and removes both of the folder's files.
  EXPECT_TRUE(card()->findFolder("DCIM\\100QUILL")->files.empty());
}

TEST_F(FilePlainCommandsTest, CamerasRefusalsReachTheRecordUnchanged) {
  SInt32 size = 5;
  MyGetFileSizeParam missing{"A:\\NONE.JPG", &size};
  EXPECT_EQ(run(kCmdGetFileSize, &missing), 0x02000022);
  // The size output is set to 0 even though the camera refused.
  EXPECT_EQ(size, 0);  // stored whatever the status
  // MISC does not exist, so the nested folder cannot be created.
  EXPECT_EQ(run(kCmdCreateDirectory, const_cast<char*>("A:\\MISC\\SUB")), 0x02000040);
  // The folder still holds files, and the camera's refusal code comes back as the status.
  EXPECT_EQ(run(kCmdRemoveDirectory, const_cast<char*>(kFolder)), 0x02000020);
  UInt32 bad = 999;
  // 999 is not a handle the camera gave out.
  EXPECT_EQ(run(kCmdCloseFile, &bad), 0x02000086);
}

TEST_F(FilePlainCommandsTest, DriveSpaceRefusedGivesNoSpace) {
  UInt32 total = 7, free = 7;
  MyGetDriverFrSpcParam space{"C:\\", &total, &free};
  EXPECT_EQ(run(kCmdGetDriveFreeSpace, &space), 0x02000087);
  // The drive is not on the camera, and both outputs are still set to 0.
  EXPECT_EQ(total, 0u);
  EXPECT_EQ(free, 0u);
}

TEST_F(FilePlainCommandsTest, HostArgumentsThatCannotBeRightAreRefusedBeforeSending) {
  std::string tooLong = std::string("A:\\").append(kMaxPathChars - 2, 'N');
  std::string longest = std::string("A:\\").append(kMaxPathChars - 3, 'N');
  Bytes unendedList(kMaxPathBytes, 'L');
  // A NUL every ten bytes never gives two NULs in a row, so no empty entry ends the list within
  // kMaxPathBytes.
  for (size_t i = 10; i < unendedList.size(); i += 10) unendedList[i] = 0;
  SInt32 size = 0;
  UInt32 word = 0;
  MyGetFileSizeParam noSize{kPicture, nullptr}, longSize{tooLong.c_str(), &size};
  MySetFileAttrbtParam unended{reinterpret_cast<char*>(unendedList.data()), 0};
  MySetFileTimesParam noList{nullptr, 0};
  MyGetDriverFrSpcParam noFree{kDrive, &word, nullptr}, noDrive{nullptr, &word, &word};
  MyOpenFileParam noHandle{kPicture, nullptr};
  struct Case {
    const char* what;
    MyCommandType type;
    void* param;
  } cases[] = {
      {"size without output", kCmdGetFileSize, &noSize},
      {"size of a path of 1024 characters", kCmdGetFileSize, &longSize},
      {"list without its end", kCmdSetFileAttributes, &unended},
      {"no list", kCmdSetFileTimes, &noList},
      {"delete, list without its end", kCmdDeleteFiles, unendedList.data()},
      {"folder of 1024 characters", kCmdCreateDirectory, tooLong.data()},
      {"space without output", kCmdGetDriveFreeSpace, &noFree},
      {"space without drive", kCmdGetDriveFreeSpace, &noDrive},
      {"open without output", kCmdOpenFile, &noHandle},
  };
  // Each case is refused with -1 by the host, before any frame is built.
  for (const Case& c : cases) EXPECT_EQ(run(c.type, c.param), -1) << c.what;
  EXPECT_TRUE(camera().received().empty());
  // 1023 characters still go (and are more than the camera takes in a frame).
  EXPECT_EQ(run(kCmdCreateDirectory, longest.data()), SInt32(kIOUSBPipeStalled));
  ASSERT_FALSE(commandFrames().empty());
  // The frame sent holds 64 + 16 + kMaxPathBytes bytes.
  EXPECT_EQ(commandFrames().at(0).size(), 64u + 16 + kMaxPathBytes);
}

}  // namespace
}  // namespace camlink::test
