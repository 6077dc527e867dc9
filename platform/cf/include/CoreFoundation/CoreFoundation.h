// The CoreFoundation subset of the platform: objects, allocators, strings,
// numbers, arrays, dictionaries, run loops, URLs and bundles.
#pragma once

#include "CoreFoundation/CFAllocator.h"
#include "CoreFoundation/CFArray.h"
#include "CoreFoundation/CFBase.h"
#include "CoreFoundation/CFBundle.h"
#include "CoreFoundation/CFDictionary.h"
#include "CoreFoundation/CFNumber.h"
#include "CoreFoundation/CFRunLoop.h"
#include "CoreFoundation/CFString.h"
#include "CoreFoundation/CFURL.h"
