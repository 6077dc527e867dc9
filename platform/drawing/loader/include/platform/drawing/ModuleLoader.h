// Finds and loads the drawing module (platform/drawing/DrawingModule.h) the
// first time something asks for it.
#pragma once

#include <filesystem>

#include "platform/drawing/DrawingModule.h"

namespace platform::drawing {

// The module, loaded at the first call from any thread; nullptr when it
// cannot be loaded, after saying why once on standard error.
Module* drawingModule();

// Where the module is looked for: beside the file that holds the platform's
// own code (the shared platform library, or the program the platform is
// linked into). Found from the platform's own address, never from the
// working folder, the program's name as started or the environment, so that
// nothing outside chooses what is loaded.
std::filesystem::path drawingModulePath();

}  // namespace platform::drawing
