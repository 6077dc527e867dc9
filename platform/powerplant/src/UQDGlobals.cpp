/*
 * Toolbox start-up here only initialises the cursor through UCursor::InitTheCursor.
 */
#include "UQDGlobals.h"

#include "UCursor.h"

namespace UQDGlobals {

void InitializeToolbox() { UCursor::InitTheCursor(); }

}  // namespace UQDGlobals
