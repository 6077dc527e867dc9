// The framework's windows on the desktop.
#pragma once

class LWindow;

namespace UDesktop {

// Brings the window to the front and activates it (NULL: nothing).
void SelectDeskWindow(LWindow* window);

}  // namespace UDesktop
