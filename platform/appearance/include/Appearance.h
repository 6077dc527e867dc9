// The Appearance Manager. Every window and control of the toolbox is drawn in
// one look, whether or not the process registers; registering is recorded.
#pragma once

#include "MacTypes.h"

// Always noErr; registering twice is harmless.
OSStatus RegisterAppearanceClient();
