// The camera-information window is not built yet: it answers as if the user
// had cancelled it at once.
#include "caminfo/CameraInfoWindow.h"

namespace camlink {

Boolean DoCameraInfoWindowFromNib() { return false; }

}  // namespace camlink
