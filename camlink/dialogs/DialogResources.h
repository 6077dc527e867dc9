// Resource helpers of the camera dialogs that the library also uses: the
// language check of the library start, the ID of the port-type string list
// and the file type and creator codes kept in 'CRTR' resources. Resources are
// looked up in the current resource chain, so callers hold camlink's own
// resource map open (OpenSLibResource).
#pragma once

#include "MacTypes.h"

namespace camlink {

// STR# of the port-type names: item 1 USB cameras, item 2 FireWire cameras.
constexpr SInt16 kPortTypeNamesStrID = 25114;
constexpr SInt16 kPortTypeNameUSB = 1;
constexpr SInt16 kPortTypeNameFireWire = 2;

// The language is whatever localisation of the resource file is open: there
// is nothing to check.
void CheckLanguage();

// kPortTypeNamesStrID.
SInt16 GetStrID19501();

// The first four bytes of 'CRTR' resource `id` as a file type or creator; 0
// when the resource is missing or shorter than four bytes.
OSType GetCRTR(SInt16 id);

}  // namespace camlink
