// The dialog windows are not built yet: every one answers as if the user had
// cancelled it at once.
#include "dialogs/DialogWindows.h"

namespace camlink {
namespace {

Boolean cancelled(SInt16* speed, SInt16* locatAddr) {
  if (speed) *speed = 0;
  if (locatAddr) *locatAddr = 0;
  return false;
}

}  // namespace

Boolean PortSelectDialog(SInt16*, SInt16* speed, SInt16* locatAddr) { return cancelled(speed, locatAddr); }

Boolean NBKIT_PortSelectDialog(SInt32*, SInt16* speed, SInt16* locatAddr) { return cancelled(speed, locatAddr); }

Boolean DoCameraInfoWindowFromNib() { return false; }

}  // namespace camlink
