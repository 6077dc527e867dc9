// The host's stream record: its context value and the procedures through
// which the library opens, reads, writes, seeks, tells, reports progress on
// and closes the host's data source or sink. Each procedure is called through
// the platform's thread-entry call with the address of its parameter block
// and reports its status through the block's error pointer (a word the
// library has set to 0); the tell procedure returns the position as its
// result. Pointers are full width; the fields keep their order.
#pragma once

#include <cstddef>

#include "MacTypes.h"
#include "QLErrors.h"
#include "Threads.h"

namespace camlink {

// progressReport values.
constexpr UInt16 kStreamProgressNever = 1;
constexpr UInt16 kStreamProgressAtEnd = 2;

struct qllStream {
  UInt32 contextH;
  UInt8 isAsync;   // carried, not used
  UInt8 priority;  // carried, not used
  UInt16 progressReport;
  ThreadEntryUPP open;
  ThreadEntryUPP close;
  ThreadEntryUPP read;
  ThreadEntryUPP write;
  ThreadEntryUPP seek;
  ThreadEntryUPP tell;
  ThreadEntryUPP progress;
};

// OpenParam_X mode: the library will read from the stream, or write into it.
constexpr UInt16 kStreamOpenRead = 1;
constexpr UInt16 kStreamOpenWrite = 3;
// SeekParam_X from.
constexpr UInt16 kStreamSeekFromStart = 1;
constexpr UInt16 kStreamSeekFromEnd = 3;

struct OpenParam_X {
  UInt32 contextH;
  UInt16 mode;
  qlError* pErr;
};
struct CloseParam_X {
  UInt32 contextH;
  qlError* pErr;
};
// pBufSize: in the bytes wanted (read) or offered (write), out the bytes
// delivered or taken.
struct ReadParam_X {
  UInt32 contextH;
  void* pBuf;
  UInt32* pBufSize;
  qlError* pErr;
};
struct WriteParam_X {
  UInt32 contextH;
  const void* pBuf;
  UInt32* pBufSize;
  qlError* pErr;
};
struct SeekParam_X {
  UInt32 contextH;
  UInt16 from;
  SInt32 offset;
  qlError* pErr;
};
struct TellParam_X {
  UInt32 contextH;
  qlError* pErr;
};
// error: the procedure's answer; non-zero asks to cancel.
struct ProgParam_X {
  UInt32 contextH;
  UInt16 percent;
  qlError* error;
};

// The procedures follow the 8-byte head in their order, one pointer each.
static_assert(offsetof(qllStream, progressReport) == 6);
static_assert(offsetof(qllStream, open) == 8);
static_assert(offsetof(qllStream, progress) == offsetof(qllStream, open) + 6 * sizeof(ThreadEntryUPP));
static_assert(offsetof(OpenParam_X, mode) == 4 && offsetof(OpenParam_X, pErr) > 4);
static_assert(offsetof(ReadParam_X, pBuf) < offsetof(ReadParam_X, pBufSize));
static_assert(offsetof(ReadParam_X, pBufSize) < offsetof(ReadParam_X, pErr));
static_assert(offsetof(SeekParam_X, from) == 4 && offsetof(SeekParam_X, offset) == 8);
static_assert(offsetof(ProgParam_X, percent) == 4 && offsetof(ProgParam_X, error) > 4);

}  // namespace camlink
