/*
 * Selecting a desk window forwards to the window's Select; a null window is ignored.
 */
#include "UDesktop.h"

#include "LWindow.h"

namespace UDesktop {

void SelectDeskWindow(LWindow* window) {
  if (window != nullptr) window->Select();
}

}  // namespace UDesktop
