// The host's stream procedures as the library calls them, with a recording
// host whose answers each case sets.
#include "dialogs/CallerStreams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DialogsFixture.h"

namespace camlink::testing {
namespace {

// The host's side: what it was offered and how it answers.
struct Host {
  // The size each write call was offered, copied from *pBufSize before this host changes it.
  std::vector<UInt32> offered;  // write: bytes offered per call
  // takes[i] replaces *pBufSize on call i; calls past the end of the list leave it unchanged,
  // which the library reads as the whole offer taken.
  std::vector<UInt32> takes;    // write: bytes taken per call (the rest: all)
  UInt32 deliver = 0;           // read: bytes claimed delivered
  // tellProc answers this value and seekProc sets it; it starts at 40 so the size test can see it
  // restored.
  UInt32 position = 40;         // tell/seek
  UInt32 size = 1000;
  std::vector<UInt16> progress;
  std::vector<UInt16> openModes;
  qlError error = 0;
};
// Global because the procedures are plain function pointers with no context argument; SetUp
// replaces it with a fresh Host for each test.
Host gHost;

void* writeProc(void* p) {
  auto* block = static_cast<WriteParam_X*>(p);
  gHost.offered.push_back(*block->pBufSize);
  // Zero-based index of this call, used to pick its answer from takes.
  const std::size_t call = gHost.offered.size() - 1;
  if (call < gHost.takes.size()) *block->pBufSize = gHost.takes[call];
  *block->pErr = gHost.error;
  return nullptr;
}
void* readProc(void* p) {
  auto* block = static_cast<ReadParam_X*>(p);
  *block->pBufSize = gHost.deliver;
  return nullptr;
}
void* tellProc(void* p) {
  (void)p;
  // The position travels back as the procedure's pointer-sized result, not through the parameter
  // block.
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(gHost.position));
}
void* seekProc(void* p) {
  auto* block = static_cast<SeekParam_X*>(p);
  // From the end the new position is size plus offset (offset 0 gives 1000); any other origin
  // treats offset as absolute.
  gHost.position = block->from == kStreamSeekFromEnd ? gHost.size + static_cast<UInt32>(block->offset)
                                                     : static_cast<UInt32>(block->offset);
  return nullptr;
}
void* progressProc(void* p) {
  gHost.progress.push_back(static_cast<ProgParam_X*>(p)->percent);
  return nullptr;
}
void* openProc(void* p) {
  gHost.openModes.push_back(static_cast<OpenParam_X*>(p)->mode);
  return nullptr;
}

class CallerStreamsTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    // Reset after the fixture so answers and records from an earlier test never leak into this
    // one.
    gHost = Host{};
  }
  static void use(UInt16 progressReport) {
    // The procedures fill the struct in its declared field order; progressReport is the only field
    // the tests vary.
    qllStream stream{7, 0, 0, progressReport, openProc, nullptr, readProc, writeProc, seekProc, tellProc, progressProc};
    SetStreamProcs(&stream);
  }
};

TEST_F(CallerStreamsTest, WriteOffersWhatRemainsUntilAllIsTaken) {
  use(0);
  // Trace: 250 offered, 100 taken leaves 150; 150 offered, 0 taken; 150 offered again, 100 taken
  // leaves 50; 50 offered and, with no entry left, all of it taken.
  gHost.takes = {100, 0, 100};
  std::vector<UInt8> data(250);
  EXPECT_EQ(StreamWrite(data.data(), 250), kQLNoErr);
  // A call that took nothing without an error is made again at once.
  EXPECT_EQ(gHost.offered, (std::vector<UInt32>{250, 150, 150, 50}));
}

TEST_F(CallerStreamsTest, WriteClaimingMoreThanOfferedIsRefused) {
  use(0);
  // The second call claims 200 of the 150 offered, so the write stops there with no third call.
  gHost.takes = {100, 200};
  std::vector<UInt8> data(250);
  EXPECT_EQ(StreamWrite(data.data(), 250), kQLBadArgument);
  EXPECT_EQ(gHost.offered.size(), 2u);
}

TEST_F(CallerStreamsTest, ReadDeliveringMoreThanWantedIsRefused) {
  use(0);
  std::vector<UInt8> buffer(64);
  UInt32 size = 64;
  // Delivering exactly the 64 bytes asked is accepted; 65 is refused and the size is zeroed.
  gHost.deliver = 64;
  EXPECT_EQ(StreamRead(buffer.data(), &size), kQLNoErr);
  EXPECT_EQ(size, 64u);
  gHost.deliver = 65;
  size = 64;
  EXPECT_EQ(StreamRead(buffer.data(), &size), kQLBadArgument);
  EXPECT_EQ(size, 0u);
}

TEST_F(CallerStreamsTest, ProgressOptionDecidesWhichReportsAreMade) {
  const struct {
    UInt16 option;
    std::vector<UInt16> reported;
  } kCases[] = {{kStreamProgressNever, {}}, {kStreamProgressAtEnd, {100}}, {0, {50, 99, 100}}};
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.option);
    gHost.progress.clear();
    use(row.option);
    for (SInt16 percent : {50, 99, 100}) EXPECT_EQ(StreamProgress(percent), kQLNoErr);
    EXPECT_EQ(gHost.progress, row.reported);
  }
  // With no procedures installed, progress still answers no error and reaches no host.
  ClearStreamProcs();
  gHost.progress.clear();
  EXPECT_EQ(StreamProgress(100), kQLNoErr);
  EXPECT_TRUE(gHost.progress.empty());
}

TEST_F(CallerStreamsTest, SizeIsMeasuredAndThePositionKept) {
  use(0);
  UInt32 size = 0;
  // With this host, 1000 can only come from seeking to the end and telling; position 40 afterwards
  // shows the old position was put back.
  EXPECT_EQ(qlStreamGetSize(&size), kQLNoErr);
  EXPECT_EQ(size, 1000u);
  EXPECT_EQ(gHost.position, 40u);
}

TEST_F(CallerStreamsTest, MissingProceduresAnswerTheirStatuses) {
  // Every procedure is null.
  qllStream stream{};
  SetStreamProcs(&stream);
  UInt32 size = 9;
  // A missing tell zeroes its out value (9 becomes 0) as well as answering the status.
  EXPECT_EQ(StreamTell(&size), kQLStreamProcMissing);
  EXPECT_EQ(size, 0u);
  // Open and close answer kQLBadArgument, not kQLStreamProcMissing like the others.
  EXPECT_EQ(StreamOpen(kStreamOpenWrite), kQLBadArgument);
  EXPECT_EQ(StreamClose(), kQLBadArgument);
  EXPECT_EQ(StreamRead(&size, &size), kQLStreamProcMissing);
  EXPECT_EQ(StreamWrite(&size, 4), kQLStreamProcMissing);
  EXPECT_EQ(StreamSeek(kStreamSeekFromStart, 0), kQLStreamProcMissing);
  // Installing the procedures afterwards makes open reach the host with its mode unchanged.
  use(0);
  EXPECT_EQ(StreamOpen(kStreamOpenRead), kQLNoErr);
  EXPECT_EQ(gHost.openModes, (std::vector<UInt16>{kStreamOpenRead}));
}

}  // namespace
}  // namespace camlink::testing
