// A plug-in reached as the host's settings command reaches it: a camera
// plugged into an emulated driver, opened through the driver's bundle, and
// the driver asked for the camera's settings window.
#pragma once

#include "sim/ReflexWorld.h"

namespace setuitest {

// Plugs `camera` into `driver`, whose bundle has the identifier
// `driverIdentifier`, opens it and asks for its settings window: the
// driver's answer (0xFFFFFFFF when the bundle is not found). `index`, when
// given, receives the camera's index in the driver.
UInt32 showSettingsThrough(sim::reflex::Driver driver, const char* driverIdentifier, sim::reflex::Camera camera,
                           std::size_t* index = nullptr);

}  // namespace setuitest
