/*
 * Keeps the process-wide protocol selector and maps a product ID to PTP or compact by the
 * catalogue's list.
 */
#include "usb/CameraType.h"

#include "tools/CameraCatalogue.h"

namespace camlink {

std::atomic<SInt32> gCameraType{kCameraTypeCompact};

int GetCameraType_X(SInt16 productID) {
  return AvailableProductID(productID, kPTPProductListID) ? kCameraTypePTP : kCameraTypeCompact;
}

}  // namespace camlink
