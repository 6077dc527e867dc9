/*
 * Forwards stream operations to the host's procedures, held in one file-level qllStream that
 * SetStreamProcs copies in and ClearStreamProcs resets. Each call builds a parameter block with
 * the stream's context and points the block's error field at a local. It then invokes the
 * procedure through callProc and returns what the procedure reported there. Without a procedure,
 * read, write, seek and tell give kQLStreamProcMissing, open and close give kQLBadArgument, and
 * progress reports nothing and succeeds.
 */
#include "dialogs/CallerStreams.h"

#include <cstdint>

#include "Threads.h"

namespace camlink {
namespace {

// The stream of the current library call.
qllStream gStream = {0, 0, 0, kStreamProgressNever, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// After zero-filling, progressReport is set back to kStreamProgressNever, so a cleared stream
// reports no progress, as at start.
void forgetStream() {
  gStream = qllStream{};
  gStream.progressReport = kStreamProgressNever;
}

// Calls a procedure with its parameter block; answers what it reported
// through the block's error word, and its function result through `result`.
template <typename Block>
qlError callProc(ThreadEntryUPP proc, Block& block, qlError*& errField, void** result = nullptr) {
  // `error` starts as no error, so a procedure that never writes through the block's pointer
  // counts as a success. The pointer refers to this local and holds only during the call.
  qlError error = kQLNoErr;
  errField = &error;
  void* answer = InvokeThreadEntryUPP(&block, proc);
  if (result) *result = answer;
  return error;
}

}  // namespace

void SetStreamProcs(const qllStream* streamData) {
  // A null argument leaves the current procedures in place.
  if (streamData) gStream = *streamData;
}

void ClearStreamProcs() { forgetStream(); }

qlError StreamOpen(UInt16 perm) {
  if (!gStream.open) return kQLBadArgument;
  OpenParam_X block{gStream.contextH, perm, nullptr};
  return callProc(gStream.open, block, block.pErr);
}

qlError StreamClose() {
  if (!gStream.close) return kQLBadArgument;
  CloseParam_X block{gStream.contextH, nullptr};
  return callProc(gStream.close, block, block.pErr);
}

qlError StreamRead(void* buffer, UInt32* bufSize) {
  if (!gStream.read) return kQLStreamProcMissing;
  const UInt32 wanted = *bufSize;
  ReadParam_X block{gStream.contextH, buffer, bufSize, nullptr};
  qlError error = callProc(gStream.read, block, block.pErr);
  // A reported size above the one asked for is replaced by 0, and kQLBadArgument replaces the
  // procedure's error.
  if (*bufSize > wanted) {
    // More than the buffer holds: the host wrote past it or misreports.
    *bufSize = 0;
    return kQLBadArgument;
  }
  return error;
}

qlError StreamWrite(const void* buffer, UInt32 bufSize) {
  if (!gStream.write) return kQLStreamProcMissing;
  const UInt8* next = static_cast<const UInt8*>(buffer);
  UInt32 remaining = bufSize;
  qlError error = kQLNoErr;
  // Example: 100 bytes taken as 60 and then 40 makes two calls. The loop stops at the first error
  // and returns it.
  while (remaining > 0 && error == kQLNoErr) {
    UInt32 taken = remaining;
    WriteParam_X block{gStream.contextH, next, &taken, nullptr};
    error = callProc(gStream.write, block, block.pErr);
    if (taken > remaining) return kQLBadArgument;
    // A procedure that takes nothing without an error is asked again: the
    // host controls its own procedure.
    next += taken;
    remaining -= taken;
  }
  return error;
}

qlError StreamSeek(UInt16 whence, UInt32 offset) {
  if (!gStream.seek) return kQLStreamProcMissing;
  SeekParam_X block{gStream.contextH, whence, static_cast<SInt32>(offset), nullptr};
  return callProc(gStream.seek, block, block.pErr);
}

qlError StreamTell(UInt32* fSize) {
  if (!gStream.tell) {
    *fSize = 0;
    return kQLStreamProcMissing;
  }
  TellParam_X block{gStream.contextH, nullptr};
  void* position = nullptr;
  // The tell procedure gives the position as its function result, which is narrowed from pointer
  // size to 32 bits.
  qlError error = callProc(gStream.tell, block, block.pErr, &position);
  *fSize = static_cast<UInt32>(reinterpret_cast<std::uintptr_t>(position));
  return error;
}

qlError StreamProgress(SInt16 perscent) {
  // With kStreamProgressAtEnd only 100 or more is reported; with never, or with no procedure,
  // nothing is, and both count as success.
  if (!gStream.progress || gStream.progressReport == kStreamProgressNever) return kQLNoErr;
  if (gStream.progressReport == kStreamProgressAtEnd && perscent < 100) return kQLNoErr;
  ProgParam_X block{gStream.contextH, static_cast<UInt16>(perscent), nullptr};
  return callProc(gStream.progress, block, block.error);
}

qlError qlStreamGetSize(UInt32* fSize) {
  // Saves the position, seeks to the end to read the size, then seeks back. A failure stops at
  // that step, which can leave the stream at its end.
  UInt32 position = 0;
  qlError error = StreamTell(&position);
  if (error == kQLNoErr) error = StreamSeek(kStreamSeekFromEnd, 0);
  if (error == kQLNoErr) error = StreamTell(fSize);
  if (error == kQLNoErr) error = StreamSeek(kStreamSeekFromStart, position);
  return error;
}

}  // namespace camlink
