// The function-support record (FUNCTION_INFO) of a PTP camera, built from
// its support lists, descriptors and a few vendor properties, so that the
// layers above test a PTP camera's abilities as they test a compact
// camera's; and the remote-interface version the query reports.
#pragma once

#include "MacTypes.h"
#include "remote/CameraInfo.h"

namespace camlink {

struct PTPDataBlock;

// Fills the record (fields it does not name keep what they held): -1 for a
// missing context or record, or the event map's or function map's failure.
// Failed property reads only leave their fields or flags out.
SInt32 APIGetCameraFunctionInfoPTP(PTPDataBlock* ptpBlockPtr, FUNCTION_INFO* funcInfo);
// The event map from the camera's event list: -1 without one.
SInt32 SetQLEventMap(PTPDataBlock* ptpBlockPtr, EVENT_MAP* supportrdEvents);
// The function map from the support lists and properties.
SInt32 SetQLFunctionMap(PTPDataBlock* ptpBlockPtr, FUNCTION_MAP* map);
// RemoteAPIVer of the context from its support lists; -1 without context.
SInt32 SetRemoteAPIVersion(PTPDataBlock* ptpBlockPtr);

}  // namespace camlink
