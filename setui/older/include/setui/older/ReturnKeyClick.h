// Return and Enter in the older plug-ins' windows click the window's close or
// cancel button.
#pragma once

#include "Events.h"
#include "LWindow.h"

namespace setui {

bool IsReturnOrEnter(const EventRecord& keyEvent);

// Return or Enter clicks `button` of `window` (missing or not a control:
// 'nilP'): whether the key was one of them.
bool ClickOnReturn(LWindow& window, PaneIDT button, const EventRecord& keyEvent);

}  // namespace setui
