/*
 * Exercises the data-fork calls on an open path. FSpOpenDF hands out a reference number. FSRead,
 * FSWrite, SetFPos, GetFPos, GetEOF and SetEOF then act on that path's mark and length until
 * FSClose frees the number. The fixture opens a ten-byte file for reading and writing, and closes
 * it after each test; mark() reads the current position back. The tests pin down the answers for
 * reads past the end, positions out of range, wrong permissions, bad or closed reference numbers,
 * bad counts and buffers, and names that are a folder, a FIFO, or are replaced during the open.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <string>

#include "CallAsUser.h"
#include "FilesFixture.h"
#include "platform/files/FileStepHook.h"

namespace platform::files::testing {
namespace {

// A file "data" holding the ten digits, open for reading and writing.
class ForkIOTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    writeFile("data", "0123456789");
    spec_ = specFor("data");
    ASSERT_EQ(FSpOpenDF(&spec_, fsRdWrPerm, &refNum_), noErr);
  }
  // Closed without checking the answer; tests only open and close their own extra paths, so
  // refNum_ is still open here.
  void TearDown() override {
    FSClose(refNum_);
    FilesFixture::TearDown();
  }

  // Gives -1, with the test marked failed, when GetFPos fails, so a bad mark shows as an
  // impossible position.
  SInt32 mark() {
    SInt32 position = -1;
    EXPECT_EQ(GetFPos(refNum_, &position), noErr);
    return position;
  }

  FSSpec spec_{};
  SInt16 refNum_ = 0;
};

TEST_F(ForkIOTest, CreateWriteSeekReadRoundTrip) {
  FSSpec spec = specFor("made");
  ASSERT_EQ(FSpCreate(&spec, 'ownr', 'DATA', 0), noErr);
  SInt16 refNum = 0;
  ASSERT_EQ(FSpOpenDF(&spec, fsWrPerm, &refNum), noErr);
  SInt32 count = 11;
  ASSERT_EQ(FSWrite(refNum, &count, "hello world"), noErr);
  EXPECT_EQ(count, 11);
  ASSERT_EQ(FSClose(refNum), noErr);

  ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr);
  SInt32 length = 0;
  ASSERT_EQ(GetEOF(refNum, &length), noErr);
  EXPECT_EQ(length, 11);
  ASSERT_EQ(SetFPos(refNum, fsFromStart, 6), noErr);
  char buffer[5] = {};
  count = 5;
  ASSERT_EQ(FSRead(refNum, &count, buffer), noErr);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::string(buffer, 5), "world");
  EXPECT_EQ(FSClose(refNum), noErr);
}

// From mark 7 only three of the sixteen bytes asked for remain. FSRead gives them, sets count to 3
// and leaves the mark at the end (10), yet answers eofErr. A second read at the end reads nothing
// and answers eofErr again.
TEST_F(ForkIOTest, ReadMeetingTheEndGivesEofErrAndTheCountRead) {
  ASSERT_EQ(SetFPos(refNum_, fsFromStart, 7), noErr);
  char buffer[16] = {};
  SInt32 count = sizeof buffer;
  EXPECT_EQ(FSRead(refNum_, &count, buffer), eofErr);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(mark(), 10);
  count = 4;
  EXPECT_EQ(FSRead(refNum_, &count, buffer), eofErr);
  EXPECT_EQ(count, 0);
}

TEST_F(ForkIOTest, SetFPosMovesTheMarkByEveryMode) {
  struct Case {
    SInt16 mode;
    SInt32 offset;
    SInt32 expected;
  };
  // Each case starts with the mark at 4.
  const Case cases[] = {
      {fsAtMark, 99, 4},  {fsFromStart, 2, 2}, {fsFromLEOF, -3, 7},        {fsFromLEOF, 0, 10},
      {fsFromMark, 3, 7}, {fsFromMark, -4, 0}, {fsFromStart | 0x20, 5, 5},  // cache hints in the high bits are ignored
  };
  // Reset to 4 so every expected mark is worked from the same start. fsAtMark ignores the offset
  // (99 leaves 4). fsFromLEOF counts back from the length (10 - 3 = 7). fsFromMark moves from the
  // mark (4 - 4 = 0, the smallest allowed).
  for (const auto& c : cases) {
    ASSERT_EQ(SetFPos(refNum_, fsFromStart, 4), noErr);
    EXPECT_EQ(SetFPos(refNum_, c.mode, c.offset), noErr) << c.mode << " " << c.offset;
    EXPECT_EQ(mark(), c.expected) << c.mode << " " << c.offset;
  }
}

TEST_F(ForkIOTest, PositionBeforeTheStartGivesPosErrAndKeepsTheMark) {
  ASSERT_EQ(SetFPos(refNum_, fsFromStart, 4), noErr);
  // 4 - 5 would be -1: a relative or an absolute position before byte 0 is refused with posErr,
  // and the mark does not move.
  EXPECT_EQ(SetFPos(refNum_, fsFromMark, -5), posErr);
  EXPECT_EQ(SetFPos(refNum_, fsFromStart, -1), posErr);
  EXPECT_EQ(mark(), 4);
}

TEST_F(ForkIOTest, PositionPastTheEndGivesEofErrWithTheMarkAtTheEnd) {
  // Unlike a position before the start, one past the end still moves the mark, clamped to the
  // length 10.
  EXPECT_EQ(SetFPos(refNum_, fsFromStart, 25), eofErr);
  EXPECT_EQ(mark(), 10);
}

TEST_F(ForkIOTest, WriteAtTheMarkOverwritesAndExtends) {
  ASSERT_EQ(SetFPos(refNum_, fsFromStart, 8), noErr);
  SInt32 count = 4;
  // Bytes 8 and 9 are overwritten and two more appended, so the mark and the length both reach 12.
  ASSERT_EQ(FSWrite(refNum_, &count, "ABCD"), noErr);
  EXPECT_EQ(mark(), 12);
  SInt32 length = 0;
  ASSERT_EQ(GetEOF(refNum_, &length), noErr);
  EXPECT_EQ(length, 12);
  EXPECT_EQ(readFile("data"), "01234567ABCD");
}

TEST_F(ForkIOTest, SetEOFShortensAndPullsTheMarkBack) {
  ASSERT_EQ(SetFPos(refNum_, fsFromLEOF, 0), noErr);
  // Cutting the length to 3 pulls the mark, which was at the end (10), back to the new end.
  ASSERT_EQ(SetEOF(refNum_, 3), noErr);
  EXPECT_EQ(mark(), 3);
  EXPECT_EQ(readFile("data"), "012");
  ASSERT_EQ(SetEOF(refNum_, 5), noErr);
  // Growing the length again fills the two new bytes with zeros; the cut '34' does not come back.
  EXPECT_EQ(readFile("data"), std::string("012\0\0", 5));
  EXPECT_EQ(SetEOF(refNum_, -1), paramErr);
}

TEST_F(ForkIOTest, ReadOnlyPathRefusesWritingAndSetEOF) {
  SInt16 readOnly = 0;
  ASSERT_EQ(FSpOpenDF(&spec_, fsRdPerm, &readOnly), noErr);
  SInt32 count = 1;
  // A read-only path refuses both writing and setting the length with wrPermErr, and the file is
  // untouched even though refNum_ could write it.
  EXPECT_EQ(FSWrite(readOnly, &count, "z"), wrPermErr);
  EXPECT_EQ(SetEOF(readOnly, 0), wrPermErr);
  EXPECT_EQ(readFile("data"), "0123456789");
  EXPECT_EQ(FSClose(readOnly), noErr);
}

TEST_F(ForkIOTest, WriteOnlyPathRefusesReading) {
  SInt16 writeOnly = 0;
  ASSERT_EQ(FSpOpenDF(&spec_, fsWrPerm, &writeOnly), noErr);
  char byte = 0;
  SInt32 count = 1;
  // Reading through a write-only path answers permErr, not the wrPermErr a read-only path gives to
  // writes.
  EXPECT_EQ(FSRead(writeOnly, &count, &byte), permErr);
  EXPECT_EQ(FSClose(writeOnly), noErr);
}

TEST_F(ForkIOTest, EachPathHasItsOwnMark) {
  SInt16 other = 0;
  ASSERT_EQ(FSpOpenDF(&spec_, fsRdPerm, &other), noErr);
  EXPECT_NE(other, refNum_);
  ASSERT_EQ(SetFPos(refNum_, fsFromStart, 6), noErr);
  char byte = 0;
  SInt32 count = 1;
  // The new path reads from its own mark 0 although refNum_'s mark was moved to 6, and that read
  // leaves refNum_'s mark at 6.
  ASSERT_EQ(FSRead(other, &count, &byte), noErr);
  EXPECT_EQ(byte, '0');
  EXPECT_EQ(mark(), 6);
  EXPECT_EQ(FSClose(other), noErr);
}

TEST_F(ForkIOTest, BadReferenceNumbersGiveRfNumErr) {
  char byte = 0;
  SInt32 count = 1;
  SInt32 value = 0;
  // Zero, negative, never-handed-out and largest reference numbers are refused by every call with
  // rfNumErr.
  for (SInt16 bad : {SInt16(0), SInt16(-3), SInt16(999), SInt16(32767)}) {
    EXPECT_EQ(FSRead(bad, &count, &byte), rfNumErr) << bad;
    EXPECT_EQ(FSWrite(bad, &count, &byte), rfNumErr) << bad;
    EXPECT_EQ(SetFPos(bad, fsFromStart, 0), rfNumErr) << bad;
    EXPECT_EQ(GetFPos(bad, &value), rfNumErr) << bad;
    EXPECT_EQ(GetEOF(bad, &value), rfNumErr) << bad;
    EXPECT_EQ(SetEOF(bad, 0), rfNumErr) << bad;
    EXPECT_EQ(FSClose(bad), rfNumErr) << bad;
  }
}

TEST_F(ForkIOTest, ClosedReferenceNumberIsInvalidAndReusedByTheNextOpen) {
  SInt16 second = 0;
  ASSERT_EQ(FSpOpenDF(&spec_, fsRdPerm, &second), noErr);
  ASSERT_EQ(FSClose(second), noErr);
  // A second close of the same number is refused, and the next open hands out the freed number
  // again.
  EXPECT_EQ(FSClose(second), rfNumErr);
  SInt16 third = 0;
  ASSERT_EQ(FSpOpenDF(&spec_, fsRdPerm, &third), noErr);
  EXPECT_EQ(third, second);
  EXPECT_EQ(FSClose(third), noErr);
}

TEST_F(ForkIOTest, NegativeCountsAndMissingBuffersAreParamErr) {
  SInt32 count = -1;
  char byte = 0;
  // A negative count is refused. A null buffer or a null count pointer is refused when the count
  // is 1, while a count of 0 needs no buffer.
  EXPECT_EQ(FSRead(refNum_, &count, &byte), paramErr);
  EXPECT_EQ(FSWrite(refNum_, &count, &byte), paramErr);
  count = 1;
  EXPECT_EQ(FSRead(refNum_, &count, nullptr), paramErr);
  EXPECT_EQ(FSRead(refNum_, nullptr, &byte), paramErr);
  count = 0;
  EXPECT_EQ(FSRead(refNum_, &count, nullptr), noErr);
}

TEST_F(ForkIOTest, OpeningWhatIsNoFileFails) {
  SInt16 refNum = 0;
  FSSpec missing = specFor("missing");
  EXPECT_EQ(FSpOpenDF(&missing, fsRdPerm, &refNum), fnfErr);
  std::filesystem::create_directory(root_ / "folder");
  FSSpec folder = specFor("folder");
  // A folder cannot be opened as a data fork, to read or to write; 9 is not a permission value and
  // gives paramErr.
  EXPECT_EQ(FSpOpenDF(&folder, fsRdPerm, &refNum), fnfErr);
  EXPECT_EQ(FSpOpenDF(&folder, fsWrPerm, &refNum), fnfErr);
  EXPECT_EQ(FSpOpenDF(&spec_, 9, &refNum), paramErr);
}

TEST_F(ForkIOTest, OpeningAFifoNeverBlocks) {
  ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0600), 0);
  FSSpec pipe = specFor("pipe");
  SInt16 refNum = 0;
  // Opening a FIFO to read would wait for a writer under POSIX; the call instead answers fnfErr at
  // once, treating it as no file.
  EXPECT_EQ(FSpOpenDF(&pipe, fsRdPerm, &refNum), fnfErr);
}

// Held at the instant after the file was looked at, something else is put at
// its name: the open answers at once with fnfErr and leaves it be, never
// opening what the call did not look at (whose rules it did not check).
TEST_F(ForkIOTest, WhatIsPutAtTheNameAfterTheLookIsNotOpened) {
  const struct {
    const char* what;
    bool fifo;
    SInt8 permission;
  } kRows[] = {
      {"another file, to write", false, fsWrPerm},
      {"another file, to read", false, fsRdPerm},
      {"a FIFO, to write", true, fsWrPerm},
      {"a FIFO, to read", true, fsRdPerm},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    // Removed first because the last row's rename left the other file or a FIFO at this name, and
    // writing into a FIFO would wait for a reader.
    std::filesystem::remove(root_ / "looked");
    writeFile("looked", "looked-at bytes");
    const FSSpec looked = specFor("looked");
    if (row.fifo) {
      ASSERT_EQ(::mkfifo((root_ / "other").c_str(), 0600), 0);
    } else {
      writeFile("other", "other bytes");
    }
    const std::string answer = answerAs(0, [&] {
      // Each file step reported during the open renames 'other' onto the name, so the file at the
      // name changes while the open is under way.
      setFileStepHookForTests(
          [&](FileStep, const std::string&) { std::filesystem::rename(root_ / "other", root_ / "looked"); });
      SInt16 refNum = 0;
      return std::to_string(FSpOpenDF(&looked, row.permission, &refNum));
    });
    EXPECT_EQ(answer, std::to_string(fnfErr));
    if (!row.fifo) {
      // The rename did happen, so the name now holds the other file's bytes, unchanged by the
      // refused open; a FIFO's content is not read, since that would wait.
      EXPECT_EQ(readFile("looked"), "other bytes");
    }
  }
}

}  // namespace
}  // namespace platform::files::testing
