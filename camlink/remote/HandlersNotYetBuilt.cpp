// What the remote-API layer calls of the compact camera's transfer handlers
// before those handlers are built. No handler keeps a data-in stream across
// calls yet, so there is nothing to abandon.
#include "usb/CompactTransport.h"

namespace camlink {

void QLUSBAbandonDataIn() {}

}  // namespace camlink
