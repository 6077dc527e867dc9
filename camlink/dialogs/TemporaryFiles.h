// Temporary files of the released-image transfer: an image received from the
// camera is parked in a file of the Temporary Items folder and read back in
// blocks as the host asks for it. Host's thread.
#pragma once

#include "Files.h"
#include "MacTypes.h"

namespace camlink {

// Writes dataSize bytes from data into a new file named fileName (a Pascal
// string) in the Temporary Items folder, which is created when missing, and
// hands back its spec in outTmpSpec. A file of that name is replaced. The
// file has type and creator '????'. 0, or the first error of finding the
// folder, making the spec, creating, opening, writing, setting the end of
// file or closing; after a failed write nothing of the file is left behind
// and outTmpSpec is not written. paramErr for NULL arguments or a negative
// size.
OSErr SaveTempFile(ConstStr255Param fileName, const void* data, SInt32 dataSize, FSSpec* outTmpSpec);

// Reads *size bytes from byte *offset of the file inSpec into outBuf; *size
// becomes the bytes read (0 when the file could not be opened or positioned).
// The error of opening, positioning or reading; a read that meets the end of
// the file answers eofErr.
OSErr FSpReadFileDF(FSSpec inSpec, const SInt32* offset, SInt32* size, void* outBuf);

}  // namespace camlink
