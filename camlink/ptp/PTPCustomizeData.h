// Customize items of a PTP camera (their spec, the item list, and each
// item's data downloaded and uploaded block by block) for the remote-API
// layer, over the vendor operations that cache, stage and convert the items.
//
// Statuses: 0; the library status of the camera's answer, in full; -1 for a
// missing argument or an identifier the camera does not know.
#pragma once

#include "MacTypes.h"
#include "remote/APIRecords.h"

namespace camlink {

struct PTPDataBlock;

// The library's customize identifier as the camera numbers it: 2 -> 1,
// 3 -> 2, anything else 0 (which the data operations refuse).
UInt32 CustomizeIDOnWire(UInt32 customizeID);

// On 0 the five header words of the record; its item list is not touched.
SInt32 APIGetCustomizeSpecPTP(PTPDataBlock* ptpBlockPtr, qlCustomizeSpec* customizeSpec);
// On 0 the next item's record. The records are handed out one by one from
// one exchange, after APIGetCustomizeSpecPTP.
SInt32 APIGetCustomizeItemInfoPTP(PTPDataBlock* ptpBlockPtr, qlCustomItemSpec* itemListPtr);
// The next block of an item (camera numbering) into `data`, at most
// *lengthAtOnce bytes from *offset: on 0 *fileLength is the item's length,
// *lengthAtOnce the bytes delivered and *offset advanced by them; otherwise
// all three are left as they were.
SInt32 APIGetCustomizeDataPTP(PTPDataBlock* ptpBlockPtr, UInt32 customizeID, UInt32* lengthAtOnce, UInt32* fileLength,
                              UInt8* data, UInt32* offset);
// The next *bufSize bytes of an item of fileSize bytes from `data`, at
// *offset; the item is sent with its last block. *offset and *bufSize are
// left as the operation left them, whatever the status.
SInt32 APISetCustomizeDataPTP(PTPDataBlock* ptpBlockPtr, UInt32 customizeID, UInt32 fileSize, UInt32* offset,
                              UInt32* bufSize, UInt8* data);

}  // namespace camlink
