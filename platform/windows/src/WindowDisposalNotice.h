// Tells the observers of platform/windows/WindowDisposal.h that a window goes.
#pragma once

#include "MacWindows.h"

namespace platform::windows {

void noticeDisposal(WindowRef window);

}  // namespace platform::windows
