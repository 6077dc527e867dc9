// The heap as the framework prepares it.
#pragma once

#include "MacTypes.h"

// Handles of this platform's Memory Manager need no blocks of master
// pointers made in advance, so there is nothing to prepare: the call is kept
// for the applications' start-up sequence, and negative counts are refused.
void InitializeHeap(SInt16 moreMasters);
