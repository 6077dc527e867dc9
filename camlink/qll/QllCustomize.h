// Whether the open camera supports a numbered function of its function map.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"

namespace camlink {

// 0 (and the entry's value without bit 31 in *param when given) when the
// camera reports function information and its map lists funcInfoCommand as
// supported; kQLNotSupported otherwise.
qlError SuportFuction(UInt32 connH, UInt32* param, UInt16 funcInfoCommand);

}  // namespace camlink
