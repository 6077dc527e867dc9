// The one exported name beside the qll interface that a host must not use:
// the shipped PTP list is empty, so the suite and the host's emulated mode
// put the emulated PTP camera's product on it through this name, bound by
// name from the bundle like every other.
#include "tools/CameraCatalogue.h"

extern "C" void qllForTestingAddPTPProductID(SInt16 productID);

extern "C" void qllForTestingAddPTPProductID(SInt16 productID) { camlink::addPTPProductIDForTesting(productID); }
