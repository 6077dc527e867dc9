// Puts products on the library's PTP list the way a bundle does: through the
// 'PID#' 3001 resource that ReadPTPProductList reads at start-up. For tests
// that run the library's areas in-process, without the bundle's resources.
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "MacTypes.h"

namespace camlink {

// Reads the PTP list from a resource file whose 'PID#' 3001 holds `bytes`
// (no such resource for nullopt), as the start-up reads the bundle's: the
// file is written, opened, read and closed again, and the current resource
// file stays what it was.
void readPTPProductListFrom(const std::optional<std::vector<UInt8>>& bytes);

// Makes `products` the whole PTP list, through a well-formed resource. An
// empty list empties it.
void usePTPProducts(std::initializer_list<SInt16> products);

}  // namespace camlink
