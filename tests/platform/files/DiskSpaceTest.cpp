/*
 * Tests FSWrite under a free-space budget set by setFreeSpaceForTests. A write past the budget
 * stores what fits, sets count to the bytes stored and returns dskFulErr. SetUp creates "data" and
 * opens it for writing, and TearDown closes it before the fixture resets.
 */
#include <gtest/gtest.h>

#include <string>

#include "FilesFixture.h"
#include "platform/files/DiskSpace.h"

namespace platform::files::testing {
namespace {

class DiskSpaceTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    spec_ = specFor("data");
    ASSERT_EQ(FSpCreate(&spec_, 'ownr', 'DATA', 0), noErr);
    ASSERT_EQ(FSpOpenDF(&spec_, fsWrPerm, &refNum_), noErr);
  }
  void TearDown() override {
    FSClose(refNum_);
    FilesFixture::TearDown();
  }

  OSErr write(std::string_view text, SInt32& count) {
    count = SInt32(text.size());
    return FSWrite(refNum_, &count, text.data());
  }

  FSSpec spec_{};
  SInt16 refNum_ = 0;
};

TEST_F(DiskSpaceTest, WriteBeyondTheFreeSpaceStoresWhatFitsAndAnswersDiskFull) {
  setFreeSpaceForTests(4);
  SInt32 count = 0;
  EXPECT_EQ(write("hello world", count), dskFulErr);
  // The budget is 4, so of the 11 bytes of "hello world" only "hell" is stored; the budget is then
  // spent, the next write stores 0 bytes, and the mark stays at 4.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(write("more", count), dskFulErr);
  EXPECT_EQ(count, 0);
  SInt32 mark = -1;
  EXPECT_EQ(GetFPos(refNum_, &mark), noErr);
  EXPECT_EQ(mark, 4);
  EXPECT_EQ(readFile("data"), "hell");
}

TEST_F(DiskSpaceTest, WritesWithinTheFreeSpaceSucceedUntilItIsSpent) {
  setFreeSpaceForTests(10);
  SInt32 count = 0;
  EXPECT_EQ(write("12345", count), noErr);
  EXPECT_EQ(write("67890", count), noErr);
  // Two 5-byte writes spend the budget of 10 exactly, so even a one-byte write then gives
  // dskFulErr.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(write("x", count), dskFulErr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(readFile("data"), "1234567890");
}

TEST_F(DiskSpaceTest, AWriteStoppedForAnotherReasonGivesTheUnusedSpaceBack) {
  // A mark at the largest 32-bit position: nothing more can be written there.
  ASSERT_EQ(SetEOF(refNum_, INT32_MAX), noErr);
  ASSERT_EQ(SetFPos(refNum_, fsFromLEOF, 0), noErr);
  setFreeSpaceForTests(8);
  SInt32 count = 0;
  // At this mark no byte can be written, yet the 8 bytes of budget must come back; after
  // truncating to 0, a full 8-byte write still succeeds.
  EXPECT_EQ(write("12345678", count), dskFulErr);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(SetEOF(refNum_, 0), noErr);
  EXPECT_EQ(write("12345678", count), noErr) << "the 8 bytes are still free";
  EXPECT_EQ(count, 8);
}

TEST_F(DiskSpaceTest, ResetLiftsTheLimit) {
  setFreeSpaceForTests(0);
  SInt32 count = 0;
  EXPECT_EQ(write("a", count), dskFulErr);
  FSClose(refNum_);
  // Because the reset also forgets folder IDs, rootID_ and spec_ are looked up again before the
  // file is reopened.
  resetForTests();  // forgets folder IDs too
  rootID_ = folderID(root_);
  spec_ = specFor("data");
  ASSERT_EQ(FSpOpenDF(&spec_, fsWrPerm, &refNum_), noErr);
  EXPECT_EQ(write("abc", count), noErr);
  EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace platform::files::testing
