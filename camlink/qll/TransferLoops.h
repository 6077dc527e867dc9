// The block loops that move data between the camera and the host's stream
// through the transfer buffer: downloads (files, headers, listings, captured
// images, viewfinder frames, customize data) and uploads (files, customize
// data). One loop each; the qll functions differ only in how a block is
// fetched or sent and in the rules below.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"
#include "qll/HostStream.h"
#include "remote/RemoteAPI.h"

namespace camlink {

// A transfer larger than this is followed by a check of the camera's
// interface, once the host's stream is closed.
constexpr UInt32 kInterfaceCheckBytes = 102400;
// That check after a transfer of `size` bytes that ended with `status`
// (`always`: whatever the status).
inline void CheckInterfaceAfter(qlError status, UInt32 size, bool always = false) {
  if ((always || status == kQLNoErr) && size > kInterfaceCheckBytes) InterfaceReadCheck();
}

struct DownloadRules {
  UInt32 blockBytes;
  // Ask for no more than what remains (the driver form); otherwise every
  // call may deliver a whole block.
  bool lowerToRemaining = true;
  // A non-zero progress answer stops the transfer (on cameras that can cancel).
  bool cancellable = false;
  // A failed stream write ends the loop; otherwise the camera's blocks are
  // still fetched to the end and the write's status is the result.
  bool writeFailureEnds = true;
  // A failed write still counts its block before the loop ends.
  bool countFailedWrite = false;
};

// The outcome of a download loop: its status and whether the camera-side
// transfer ended before its last block (then the caller abandons it).
struct DownloadEnd {
  qlError status;
  bool early;
  UInt32 size;               // the size as fetch last corrected it
  bool writeFailed = false;  // the host's stream refused a block
  bool broken = false;       // the camera delivered an empty block before the end
};

// Abandons the camera-side transfer of a loop that ended early, so that the
// next call starts a new one.
inline void AbandonIfEarly(const DownloadEnd& end) {
  if (!end.early) return;
  if (end.broken) {
    APIAbandonBrokenTransfer();
  } else {
    APIAbandonTransfer();
  }
}

// Runs fetch(buffer, &length, &size) for block after block until `size` bytes
// are done (fetch may correct `size`, so an empty block that brings the size
// down to what is done ends the loop well); each block goes to the host's
// stream. An empty block before the end ends the loop with kQLNoConnection, so
// a camera that stops delivering cannot hold the host in the loop. cancel() runs
// when the host's progress answer stops the transfer, whose answer is then
// the result.
template <class Fetch, class Cancel>
DownloadEnd RunDownload(UInt8* buffer, UInt32 size, const DownloadRules& rules, Fetch&& fetch, Cancel&& cancel) {
  UInt32 done = 0;
  qlError writeStatus = kQLNoErr;
  while (done < size) {
    UInt32 length = rules.blockBytes;
    if (rules.lowerToRemaining && size - done < length) length = size - done;
    qlError status = fetch(buffer, &length, &size);
    if (status != kQLNoErr) return {status, true, size};
    if (length == 0) {
      if (done >= size) break;
      return {kQLNoConnection, true, size, false, true};
    }
    if (writeStatus == kQLNoErr) {
      writeStatus = StreamWrite(buffer, length);
      if (writeStatus != kQLNoErr && rules.writeFailureEnds) {
        if (rules.countFailedWrite) done += length;
        return {writeStatus, done < size, size, true};
      }
    }
    done += length;
    if (done >= size) break;
    SInt32 answer = ReportProgress(done, size);
    if (answer != 0 && rules.cancellable) {
      cancel();
      return {qlError(answer), true, size};
    }
  }
  return {writeStatus, false, size, writeStatus != kQLNoErr};
}

// The upload loop: takes the stream's size (a failure to take it is the
// result, nothing sent), then reads block after block from the stream and
// hands each to send(buffer, length, offset). A read status of -39 (end of
// file) with data ends the loop after that block and is the result; an empty
// read before the size is reached ends it with the read's status, or
// kQLNoConnection when that is 0. Progress answers are not looked at.
template <class Send>
qlError RunUpload(UInt8* buffer, UInt32 size, UInt32 blockBytes, Send&& send) {
  constexpr qlError kEndOfFile = qlError(-39);
  UInt32 done = 0;
  qlError status = kQLNoErr;
  while (done < size) {
    UInt32 length = size - done < blockBytes ? size - done : blockBytes;
    qlError readStatus = StreamRead(buffer, &length);
    if (length == 0) return readStatus != kQLNoErr ? readStatus : kQLNoConnection;
    if (readStatus != kQLNoErr && readStatus != kEndOfFile) return readStatus;
    status = send(buffer, length, done);
    if (status != kQLNoErr) return status;
    done += length;
    status = readStatus;
    if (done >= size || readStatus == kEndOfFile) break;
    ReportProgress(done, size);
  }
  return status;
}

}  // namespace camlink
