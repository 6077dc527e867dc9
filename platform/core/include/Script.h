// The Script Manager: script codes. Names are bytes here, so the script only
// travels with calls that take one (FSpCreate accepts and ignores it).
#pragma once

#include "MacTypes.h"

// The script of the running system.
constexpr ScriptCode smSystemScript = -1;
