// Return and Enter in the older plug-ins' windows click the window's close or
// cancel button.
#pragma once

#include "Events.h"

namespace setui {

bool IsReturnOrEnter(const EventRecord& keyEvent);

}  // namespace setui
