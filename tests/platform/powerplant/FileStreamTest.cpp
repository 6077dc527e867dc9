// File streams: typed fields written to a data fork byte for byte
// big-endian and read back, reads past the end of a short file, and the File
// Manager's errors thrown as exceptions.
#include <filesystem>
#include <functional>
#include <tuple>

#include "LException.h"
#include "LFileStream.h"
#include "PowerPlantFixture.h"
#include "platform/files/DiskSpace.h"

namespace powerplanttest {
namespace {

// Each test gets its own temporary folder, and every file it makes or names through `folder` lives
// there.
class FileStreamTest : public PowerPlantTest {
 protected:
  TempFolder folder;
};

// The code of the exception `action` throws; 0 when it throws none.
ExceptionCode CodeThrownBy(const std::function<void()>& action) {
  // Only LException is caught, so any other exception still fails the test, and a return of 0
  // means the action finished without throwing.
  try {
    action();
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

TEST_F(FileStreamTest, FieldsGoToTheFileBigEndianAndReadBack) {
  LFileStream stream(folder.Spec("fields.pfd"));
  stream.CreateNewDataFile(FOUR_CHAR_CODE("RQ77"), FOUR_CHAR_CODE(".PFD"));
  EXPECT_NE(stream.OpenDataFork(fsRdWrPerm), 0);
  const UInt8 block[] = {0xDE, 0xAD};
  // The written sizes are SInt8 1, UInt16 2, SInt32 4, UInt32 4, bool 1, the Pascal string's
  // length byte plus "hi" 3, and the block 2, which gives the 17 bytes checked below.
  stream << SInt8(-2) << UInt16(0xFFFE) << SInt32(0x12345678) << UInt32(0x80000001) << true
         << reinterpret_cast<const unsigned char*>("\x02hi");
  stream.WriteBlock(block, sizeof block);
  EXPECT_EQ(stream.GetLength(), 17);
  stream.CloseDataFork();
  EXPECT_FALSE(stream.IsOpen());

  // -2 is written as FE, 0xFFFE as FF FE, and true as the single byte 01, so every field appears
  // high byte first with no padding.
  EXPECT_EQ(folder.Contents("fields.pfd"),
            std::string("\xFE\xFF\xFE\x12\x34\x56\x78\x80\x00\x00\x01\x01\x02hi\xDE\xAD", 17));
  FInfo info{};
  FSSpec spec;
  stream.GetSpecifier(spec);
  ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
  EXPECT_EQ(info.fdType, FOUR_CHAR_CODE(".PFD"));
  EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("RQ77"));

  // After reopening, the marker is back at 0, and the reads below consume the same 17 bytes in the
  // order they were written.
  stream.OpenDataFork(fsRdPerm);
  SInt8 s8;
  UInt16 u16;
  SInt32 s32;
  UInt32 u32;
  bool flag;
  stream >> s8 >> u16 >> s32 >> u32 >> flag;
  EXPECT_EQ(std::tuple(s8, u16, s32, u32, flag),
            std::tuple(SInt8(-2), UInt16(0xFFFE), SInt32(0x12345678), 0x80000001u, true));
  EXPECT_EQ(stream.ReadPString(), "hi");
  UInt8 read[2];
  stream.ReadBlock(read, 2);
  EXPECT_EQ(read[1], 0xAD);
  EXPECT_TRUE(stream.AtEnd());
}

TEST_F(FileStreamTest, ReadsPastTheEndOfAShortFileThrowAndKeepTheMarker) {
  LFileStream stream(folder.MakeFile("short", "\x01\x02\x03"));
  stream.OpenDataFork(fsRdPerm);
  ASSERT_EQ(stream.GetLength(), 3);
  SInt32 word;
  // A 4-byte read from a 3-byte file throws before consuming anything, so the marker stays at 0
  // and the later 2-byte read still gets 01 02.
  EXPECT_EQ(CodeThrownBy([&] { stream >> word; }), err_StreamEnd);
  EXPECT_EQ(stream.GetMarker(), 0);
  UInt8 all[4];
  EXPECT_EQ(CodeThrownBy([&] { stream.ReadBlock(all, 4); }), err_StreamEnd);
  SInt16 half;
  stream >> half;
  EXPECT_EQ(half, 0x0102);
  // A marker set past the end is pulled back to the length, here 3.
  stream.SetMarker(100);
  EXPECT_EQ(stream.GetMarker(), 3) << "the marker stays within the file";
}

TEST_F(FileStreamTest, SetLengthCutsTheForkAndTheMarkerFollows) {
  LFileStream stream(folder.MakeFile("long", "abcdef"));
  stream.OpenDataFork(fsRdWrPerm);
  stream.SetMarker(5);
  // Cutting the fork from 6 to 2 bytes moves the marker from 5 back to 2, so the 'z' lands right
  // after "ab".
  stream.SetLength(2);
  EXPECT_EQ(stream.GetMarker(), 2);
  stream << UInt8('z');
  stream.CloseDataFork();
  EXPECT_EQ(folder.Contents("long"), "abz");
}

// Each failure as the File Manager reports it.
TEST_F(FileStreamTest, FileManagerErrorsAreThrown) {
  folder.MakeFile("exists", "data");
  struct Case {
    const char* name;
    std::function<void(LFileStream&)> action;
    ExceptionCode code;
  };
  // Each case runs on a fresh stream specifying the 4-byte file "data", which is opened only where
  // the case itself opens it.
  const Case cases[] = {
      {"open a missing file",
       [&](LFileStream& s) {
         s.SetSpecifier(folder.Spec("missing"));
         s.OpenDataFork(fsRdPerm);
       },
       fnfErr},
      {"create over an existing file", [](LFileStream& s) { s.CreateNewDataFile(0, 0); }, dupFNErr},
      {"write to a fork opened for reading",
       [](LFileStream& s) {
         s.OpenDataFork(fsRdPerm);
         s << UInt32(1);
       },
       wrPermErr},
      {"length of a closed fork", [](LFileStream& s) { s.GetLength(); }, rfNumErr},
      {"a full disk",
       [](LFileStream& s) {
         s.OpenDataFork(fsRdWrPerm);
         // With 2 bytes of free space, only 01 02 of the 4-byte word fit over "da" before
         // dskFulErr, which leaves the file as 01 02 't' 'a'.
         platform::files::setFreeSpaceForTests(2);
         s << UInt32(0x01020304);
       },
       dskFulErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LFileStream stream(folder.Spec("exists"));
    EXPECT_EQ(CodeThrownBy([&] { c.action(stream); }), c.code);
    // The limit is lifted after every case so the later cases and tests write freely.
    platform::files::setFreeSpaceForTests(platform::files::kNoFreeSpaceLimit);
  }
  EXPECT_EQ(folder.Contents("exists"), std::string("\x01\x02ta", 4)) << "what fitted on the full disk";
}

// A file too long for 32-bit positions (grown by someone else) cannot be
// opened as a stream; the fork is not left open behind the exception.
TEST_F(FileStreamTest, AForkTooLongToAddressIsNotLeftOpen) {
  LFileStream stream(folder.MakeFile("huge", "x"));
  // 3 × 2^30 bytes is beyond the largest signed 32-bit position, 2^31 - 1.
  std::filesystem::resize_file(folder.Path("huge"), std::uintmax_t(3) << 30);
  EXPECT_EQ(CodeThrownBy([&] { stream.OpenDataFork(fsRdPerm); }), ioErr);
  EXPECT_FALSE(stream.IsOpen());
  // rfNumErr here shows the fork was closed again after the failed open.
  EXPECT_EQ(CodeThrownBy([&] { stream.GetLength(); }), rfNumErr);
}

}  // namespace
}  // namespace powerplanttest
