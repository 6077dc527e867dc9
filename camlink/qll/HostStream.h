// The host's stream for the length of one qll call: the checks every
// streaming function makes first, the library's hold on the stream's
// procedures, its opening and its closing, and the progress reports.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"
#include "dialogs/CallerStreams.h"
#include "dialogs/SupportBuffers.h"

namespace camlink {

// Stream permissions: the library writes into the stream, or reads from it.
constexpr UInt16 kStreamPermWrite = 3;
constexpr UInt16 kStreamPermRead = 1;

class HostStream {
 public:
  // Refuses a stream without its write procedure (kQLBadArgument) and a
  // library without its transfer buffer (kQLResourcesUnavailable); then takes
  // the procedures and opens the stream with `permission`. refusal() is the
  // first failure; after a failed open the stream is not closed.
  HostStream(qllStream* stream, UInt16 permission);
  // Closes the stream (its status is not looked at) and lets the procedures go.
  ~HostStream();
  HostStream(const HostStream&) = delete;
  HostStream& operator=(const HostStream&) = delete;

  qlError refusal() const { return refusal_; }
  UInt8* buffer() const { return buffer_; }

 private:
  qlError refusal_ = kQLNoErr;
  UInt8* buffer_ = nullptr;
  bool held_ = false;
  bool opened_ = false;
};

// done × 100 / total, rounded down, without overflow for any 32-bit size.
SInt16 PercentDone(UInt32 done, UInt32 total);
// StreamProgress of PercentDone; the host's answer (non-zero asks to cancel).
SInt32 ReportProgress(UInt32 done, UInt32 total);

}  // namespace camlink
