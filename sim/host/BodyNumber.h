// The camera's body number for `info`, written as the window that shows
// it writes it: the camera-information window, or the settings plug-in's.
#pragma once

#include <string>

#include "HostSession.h"

namespace sim::host {

// The open camera's body number, in the digits of the window that shows it
// (a reflex camera's is its model's settings plug-in, `modelName` as its
// driver names it), or "none" when the camera has none; false (with the
// reason on err) when the camera could not tell.
bool readBodyNumber(Session& session, const std::string& modelName, std::string* text);

}  // namespace sim::host
