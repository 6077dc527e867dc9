// The download loop on its own: a fetch that delivers a few blocks and a host
// stream that refuses one of them. What the loop answers decides whether the
// caller abandons the camera-side transfer, which the emulated camera cannot
// show when the refused block was the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QllFixture.h"
#include "dialogs/CallerStreams.h"
#include "qll/TransferLoops.h"

namespace qlltest {
namespace {

constexpr UInt32 kLoopBlockBytes = 4;
constexpr UInt32 kLoopBlocks = 3;

struct RefusedBlockCase {
  const char* name;
  bool countFailedWrite;  // the header rule
  UInt32 refusedBlock;    // 1-based
  bool early;             // the caller abandons the camera-side transfer
  int fetches;
};

TEST(DownloadLoopTest, ARefusedBlockAnswersTheWriteAndEndsEarlyOnlyWithBlocksLeft) {
  const RefusedBlockCase cases[] = {
      // Every block was fetched: the camera-side transfer is complete.
      {"header, last block refused", true, kLoopBlocks, false, kLoopBlocks},
      // The camera still holds a block: the caller must abandon it.
      {"header, middle block refused", true, 2, true, 2},
      {"file, middle block refused", false, 2, true, 2},
  };
  for (const RefusedBlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStream stream;
    stream.failWriteAfter = (c.refusedBlock - 1) * kLoopBlockBytes;
    qllStream record = stream.record();
    camlink::SetStreamProcs(&record);
    int fetches = 0;
    bool cancelled = false;
    auto fetch = [&](UInt8* block, UInt32* length, UInt32*) -> qlError {
      ++fetches;
      *length = kLoopBlockBytes;
      for (UInt32 i = 0; i < kLoopBlockBytes; ++i) block[i] = UInt8(fetches * 16 + i);
      return 0;
    };
    camlink::DownloadRules rules{.blockBytes = kLoopBlockBytes, .lowerToRemaining = false};
    rules.countFailedWrite = c.countFailedWrite;
    std::vector<UInt8> buffer(kLoopBlockBytes);
    camlink::DownloadEnd end =
        camlink::RunDownload(buffer.data(), kLoopBlocks * kLoopBlockBytes, rules, fetch, [&] { cancelled = true; });
    camlink::ClearStreamProcs();
    EXPECT_EQ(end.status, kStreamFault);
    EXPECT_TRUE(end.writeFailed);
    EXPECT_EQ(end.early, c.early);
    EXPECT_FALSE(end.broken);
    EXPECT_EQ(fetches, c.fetches);
    EXPECT_FALSE(cancelled);
    // The stream holds the blocks before the refused one, as fetched.
    std::vector<UInt8> taken;
    for (UInt32 b = 1; b < c.refusedBlock; ++b) {
      for (UInt32 i = 0; i < kLoopBlockBytes; ++i) taken.push_back(UInt8(b * 16 + i));
    }
    EXPECT_EQ(stream.data, taken);
  }
}

}  // namespace
}  // namespace qlltest
