// Image data of remote shooting on a PTP camera: viewfinder frames straight
// from the camera, and the images of a capture, parked in temporary files
// when the capture completes and served to the host block by block. Host's
// thread.
#pragma once

#include "MacTypes.h"
#include "ptp/PTPCaptureRecords.h"

namespace camlink {

struct PTPDataBlock;

// At most *size bytes of the current viewfinder frame into data: *size
// becomes the bytes received, *outFile the frame's total size, *offset grows
// by the bytes received. On gPTPBlock.
SInt32 PTP_TransferViewFinderData(UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset);
SInt32 APITransferViewFinderDataPTP(PTPDataBlock* ptpBlockPtr, UInt8* data, SInt32* reqSize, SInt32* outSize,
                                    SInt32* offset);

// Parks one captured image of `kind` (kImageKind...) and object handle
// sequenceID in a temporary file, whole (*reqSize and *offset must be 0):
// its image record's handle goes to *data, its notification data to
// *imageParam when given. On failure nothing is left: *data is NULL.
SInt32 APITransferReleasedDataPTP(PTPDataBlock* ptpBlockPtr, UInt32 kind, UInt32 sequenceID, Handle* data,
                                  SInt32* reqSize, SInt32* outSize, SInt32* offset, ImageParam* imageParam);

// The next block of a parked image: *size the block size in, the bytes
// delivered out; *outFile the image's total; *offset the read position,
// advanced. The delivery of the last byte drops the file and the record.
// When nothing is delivered (an image that is not, or no longer, parked;
// a kind other than 1 to 3) the answer is 0 with *size and *outFile 0. A
// parked image that cannot be read back answers kQLPlatformFault.
SInt32 PTP_TransferReleasedData(UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size, SInt32* outFile,
                                SInt32* offset);

}  // namespace camlink
