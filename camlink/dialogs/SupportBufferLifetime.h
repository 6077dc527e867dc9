// Allocating and freeing the support buffers: for InitialTools and ClearTools
// (PortSelection.cpp) only.
#pragma once

#include "MacTypes.h"

namespace camlink {

// Zero-filled; true when the buffer exists (also when it already did).
Boolean AllocateTransBuffer();
Boolean AllocateNameBuffer();
void FreeSupportBuffers();

}  // namespace camlink
