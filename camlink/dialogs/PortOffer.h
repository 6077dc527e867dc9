// Which FireWire cameras the port selection may offer: the host's connect
// list lives in the library interface above this area, which installs its
// test here when the library starts. Without one every camera is offered.
#pragma once

#include "DriverRecords.h"
#include "MacTypes.h"

namespace camlink {

using FireWireOfferProc = Boolean (*)(const dsPORTDescrip* port);

void SetFireWireOfferProc(FireWireOfferProc proc);
Boolean FireWireOffered(const dsPORTDescrip& port);

}  // namespace camlink
