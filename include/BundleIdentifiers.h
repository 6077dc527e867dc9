// Bundle identifiers of the deliverables. Driver bundles and plug-ins are found
// by these, and camlink finds its own resource map by its identifier.
#pragma once

namespace camlink {

constexpr const char kCamlinkBundleIdentifier[] = "org.vorel.camlink";

}  // namespace camlink
