// The host's stream during one library call: SetStreamProcs keeps the
// record's context value, progress option and procedures until
// ClearStreamProcs, and the Stream functions call the procedures with their
// parameter blocks (QllStream.h). Host thread only; one stream at a time.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"
#include "QllStream.h"

namespace camlink {

// A NULL record changes nothing.
void SetStreamProcs(const qllStream* streamData);
// Forgets the procedures and context value; the progress option becomes 1.
void ClearStreamProcs();

// perm: kStreamOpenRead or kStreamOpenWrite. 0x02000060 without the procedure.
qlError StreamOpen(UInt16 perm);
qlError StreamClose();
// *bufSize: in the bytes wanted, out the bytes delivered. 0x02000065 without
// a read procedure; a delivery of more than wanted answers 0x02000060 with
// *bufSize 0.
qlError StreamRead(void* buffer, UInt32* bufSize);
// Offers the remaining bytes until all are taken or the procedure reports an
// error; a procedure that claims to have taken more than offered answers
// 0x02000060. 0x02000065 without a write procedure.
qlError StreamWrite(const void* buffer, UInt32 bufSize);
qlError StreamSeek(UInt16 whence, UInt32 offset);
// *fSize = the tell procedure's result; without one 0 and 0x02000065.
qlError StreamTell(UInt32* fSize);
// The progress procedure's answer (non-zero asks to cancel), or 0 when the
// progress option or a missing procedure calls nothing.
qlError StreamProgress(SInt16 perscent);
// The size of the host's data, leaving its position where it was.
qlError qlStreamGetSize(UInt32* fSize);

}  // namespace camlink
