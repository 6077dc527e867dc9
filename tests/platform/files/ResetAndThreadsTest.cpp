/*
 * Checks that resetForTests closes every open reference number and forgets assigned folder IDs, so
 * numbering restarts. It also checks that File Manager calls from several threads at once keep
 * each thread's file, reference number and data apart. Finally it checks that writes through one
 * shared reference number each move the mark by a whole record.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "FilesFixture.h"
#include "platform/files/FileLocations.h"

namespace platform::files::testing {
namespace {

using ResetAndThreadsTest = FilesFixture;

TEST_F(ResetAndThreadsTest, ResetClosesEveryFileAndForgetsFolderIDs) {
  writeFile("open", "x");
  std::filesystem::create_directory(root_ / "sub");
  SInt32 sub = folderID(root_ / "sub");
  FSSpec spec = specFor("open");
  SInt16 refNum = 0;
  ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr);

  resetForTests();

  SInt32 mark = 0;
  EXPECT_EQ(GetFPos(refNum, &mark), rfNumErr);
  std::string path;
  EXPECT_EQ(pathOfFolder(0, sub, path), dirNFErr);
  SInt16 first = 0;
  // spec's parID came from rootID_ before the reset, and that ID is now forgotten. rootID_ is
  // fetched again before the file can be opened.
  ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &first), dirNFErr);  // its folder ID is gone too
  rootID_ = folderID(root_);
  spec = specFor("open");
  ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &first), noErr);
  // The first reference number handed out after the reset is 1.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(FSClose(first), noErr);
}

// Threads opening, writing, reading back and closing their own files at once.
TEST_F(ResetAndThreadsTest, ThreadsGetDistinctReferenceNumbersAndTheirOwnData) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 50;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      FSSpec spec = specFor("thread" + std::to_string(t));
      if (FSpCreate(&spec, 0, 0, 0) != noErr) ++failures;
      // Each thread writes its own letter, so data crossing between files shows up as back !=
      // payload.
      std::string payload(1000, char('a' + t));
      for (int round = 0; round < kRounds; ++round) {
        SInt16 refNum = 0;
        if (FSpOpenDF(&spec, fsRdWrPerm, &refNum) != noErr) {
          ++failures;
          continue;
        }
        SInt32 count = SInt32(payload.size());
        std::string back(payload.size(), '\0');
        // The write left the mark at the end, so it is moved back to the start before reading.
        if (FSWrite(refNum, &count, payload.data()) != noErr || SetFPos(refNum, fsFromStart, 0) != noErr ||
            FSRead(refNum, &count, back.data()) != noErr || back != payload) {
          ++failures;
        }
        if (FSClose(refNum) != noErr) ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
}

// One path shared by threads: each read or write moves the mark as a whole.
TEST_F(ResetAndThreadsTest, SharedPathMovesTheMarkByWholeTransfers) {
  FSSpec spec = specFor("shared");
  ASSERT_EQ(FSpCreate(&spec, 0, 0, 0), noErr);
  SInt16 refNum = 0;
  ASSERT_EQ(FSpOpenDF(&spec, fsRdWrPerm, &refNum), noErr);
  constexpr int kThreads = 4;
  constexpr int kWrites = 100;
  constexpr SInt32 kRecordBytes = 16;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::string record(kRecordBytes, char('A' + t));
      for (int i = 0; i < kWrites; ++i) {
        SInt32 count = kRecordBytes;
        // The status is not checked here; any lost or short write shows up in the length checked
        // below.
        FSWrite(refNum, &count, record.data());
      }
    });
  }
  for (auto& thread : threads) thread.join();
  SInt32 length = 0;
  ASSERT_EQ(GetEOF(refNum, &length), noErr);
  // 4 threads × 100 writes × 16 bytes = 6400 bytes, so no write may be lost or overlap another.
  EXPECT_EQ(length, kThreads * kWrites * kRecordBytes);
  std::string contents = readFile("shared");
  for (std::size_t at = 0; at + kRecordBytes <= contents.size(); at += kRecordBytes) {
    // Each 16-byte record starting on a multiple of 16 must hold a single letter; two writes
    // interleaving inside one record would mix letters.
    EXPECT_EQ(contents.substr(at, kRecordBytes), std::string(kRecordBytes, contents[at])) << at;
  }
  EXPECT_EQ(FSClose(refNum), noErr);
}

}  // namespace
}  // namespace platform::files::testing
