// Bundle identifiers of the deliverables. Driver bundles and plug-ins are found
// by these, and camlink finds its own resource map by its identifier.
#pragma once

namespace camlink {

constexpr const char kCamlinkBundleIdentifier[] = "org.vorel.camlink";

}  // namespace camlink

// The settings plug-ins; each finds its own resource map by its identifier,
// and a driver finds the plug-in of a camera model by it.
namespace camlink {

constexpr const char kSetuiW12BundleIdentifier[] = "org.vorel.setui.w12";
constexpr const char kSetuiR230BundleIdentifier[] = "org.vorel.setui.r230";
constexpr const char kSetuiR250BundleIdentifier[] = "org.vorel.setui.r250";
constexpr const char kSetuiR210BundleIdentifier[] = "org.vorel.setui.r210";
constexpr const char kSetuiR220BundleIdentifier[] = "org.vorel.setui.r220";

}  // namespace camlink
