// The camera's body number for `info`, written as the camera-information
// window writes it.
#pragma once

#include <string>

#include "HostSession.h"

namespace sim::host {

// The open camera's body number, or "none" when the camera has none; false
// (with the reason on err) when the camera could not tell.
bool readBodyNumber(Session& session, std::string* text);

}  // namespace sim::host
