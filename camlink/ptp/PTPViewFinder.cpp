// Viewfinder frames straight from the camera, block by block.
#include "ptp/PTPEntries.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"
#include "ptp/PTPReleasedImages.h"

namespace camlink {

SInt32 APITransferViewFinderDataPTP(PTPDataBlock* ptpBlockPtr, UInt8* data, SInt32* reqSize, SInt32* outSize,
                                    SInt32* offset) {
  // A negative request, or a NULL buffer with a non-zero request, is refused with -1; a NULL
  // buffer is allowed with a request of 0.
  if (!ptpBlockPtr || !reqSize || !outSize || !offset || *reqSize < 0 || (!data && *reqSize != 0)) return -1;
  UInt32 size = UInt32(*reqSize);
  UInt32 total = 0;
  PTPRC_GetViewFinderDataBlock block{data, &size, &total, offset};
  SInt32 status = MappedStatus(RC_GetViewFinderData(ptpBlockPtr, &block));
  // The sizes are written back only on status 0, so after a failure *reqSize still holds the
  // request.
  if (status == 0) {
    *reqSize = SInt32(size);
    *outSize = SInt32(total);
  }
  return status;
}

SInt32 PTP_TransferViewFinderData(UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset) {
  return OnPTPContext(APITransferViewFinderDataPTP, data, size, outFile, offset);
}

}  // namespace camlink
