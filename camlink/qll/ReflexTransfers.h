// The driver form of a download: a start operation gives the size, then the
// link's ReadData fills the transfer buffer block after block.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"
#include "dialogs/CallerStreams.h"
#include "dialogs/SupportBuffers.h"
#include "qll/ReflexRoutes.h"
#include "qll/TransferLoops.h"
#include "remote/RemoteAPI.h"

namespace camlink {

enum ReflexCancel { kNoCancel, kHostMayCancel };
constexpr UInt16 kResetTransferCancel = 1;

// start(&size) begins the transfer; a failure is the result and a size of 0
// reads nothing. Blocks of at most blockBytes, lowered to what remains. With
// kHostMayCancel a camera that can cancel stops on a non-zero progress answer
// (ResetTransfer(1)); a loop that ends early resets the driver's transfer.
// Progress 100 follows in every case.
template <class Start>
qlError ReflexDownload(const ReflexLink& link, UInt8* buffer, Start&& start, UInt32 blockBytes, ReflexCancel cancel) {
  UInt32 size = 0;
  qlError status = start(&size);
  if (status == kQLNoErr && size > 0) {
    DownloadRules rules{.blockBytes = blockBytes};
    rules.cancellable = cancel == kHostMayCancel && GetSuportCancel();
    auto fetch = [&](UInt8* block, UInt32* length, UInt32*) { return link.readData(block, *length); };
    DownloadEnd end = RunDownload(buffer, size, rules, fetch, [] {});
    if (end.early) link.resetTransfer(kResetTransferCancel);
    status = end.status;
  }
  StreamProgress(100);
  return status;
}

}  // namespace camlink
