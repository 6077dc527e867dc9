// The model description the library hands to the host.
#pragma once

#include "MacTypes.h"

namespace camlink {

typedef UInt32 qlCameraModelID;

struct qlModelDescrip {
  qlCameraModelID id;
  char name[64];  // zero-terminated
};
static_assert(sizeof(qlModelDescrip) == 68);

}  // namespace camlink
