#include "caminfo/CameraParamDialog.h"

namespace camlink {

short DoCameraParamDialog() { return 0; }

}  // namespace camlink
