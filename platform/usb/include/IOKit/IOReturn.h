// Results of the IOKit-shaped API, with the platform's numeric values (callers
// compare some of them as numbers).
#pragma once

#include "mach/mach.h"

typedef kern_return_t IOReturn;

constexpr IOReturn kIOReturnSuccess = 0;
constexpr IOReturn kIOReturnError = IOReturn(0xE00002BC);
constexpr IOReturn kIOReturnNoDevice = IOReturn(0xE00002C0);
constexpr IOReturn kIOReturnBadArgument = IOReturn(0xE00002C2);
constexpr IOReturn kIOReturnExclusiveAccess = IOReturn(0xE00002C5);
constexpr IOReturn kIOReturnUnsupported = IOReturn(0xE00002C7);
constexpr IOReturn kIOReturnNotOpen = IOReturn(0xE00002CD);
constexpr IOReturn kIOReturnTimeout = IOReturn(0xE00002D6);
constexpr IOReturn kIOReturnUnderrun = IOReturn(0xE00002E7);
constexpr IOReturn kIOReturnOverrun = IOReturn(0xE00002E8);
constexpr IOReturn kIOReturnAborted = IOReturn(0xE00002EB);
constexpr IOReturn kIOReturnNotResponding = IOReturn(0xE00002ED);
