/*
 * Holds a host stream for one qll call. The constructor checks the stream and the transfer buffer,
 * takes the stream's procedures and opens the stream, keeping the first refusal. The destructor
 * undoes only the steps that happened, closing the stream before letting the procedures go.
 */
#include "qll/HostStream.h"

namespace camlink {

HostStream::HostStream(qllStream* stream, UInt16 permission) {
  if (stream == nullptr || stream->write == nullptr) {
    refusal_ = kQLBadArgument;
    return;
  }
  buffer_ = reinterpret_cast<UInt8*>(GetTransBuffer());
  if (buffer_ == nullptr) {
    refusal_ = kQLResourcesUnavailable;
    return;
  }
  SetStreamProcs(stream);
  held_ = true;
  refusal_ = StreamOpen(permission);
  opened_ = refusal_ == kQLNoErr;
}

HostStream::~HostStream() {
  if (opened_) StreamClose();
  if (held_) ClearStreamProcs();
}

SInt16 PercentDone(UInt32 done, UInt32 total) {
  // A total of 0 reports 100 percent.
  if (total == 0) return 100;
  // The product is taken in 64 bits: done 3,000,000,000 of 4,000,000,000 gives 300,000,000,000 /
  // 4,000,000,000 = 75, where 32 bits would overflow.
  return SInt16(UInt64(done) * 100 / total);
}

SInt32 ReportProgress(UInt32 done, UInt32 total) { return StreamProgress(PercentDone(done, total)); }

}  // namespace camlink
