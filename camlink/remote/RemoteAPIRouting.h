// How every remote-API operation is dispatched (RemoteAPI.h states the
// rule): the session check, the argument check, then the serial stub, the
// PTP entry point or the compact posting function, called with the
// operation's arguments. For the modules of the remote-API layer only.
#pragma once

#include <cstddef>
#include <type_traits>

#include "MacTypes.h"
#include "QLErrors.h"
#include "remote/PTPEntryPoints.h"
#include "remote/RemoteAPI.h"
#include "usb/CameraType.h"

namespace camlink {

// The PTP column of an operation the PTP camera does not offer.
constexpr std::nullptr_t kCompactOnly = nullptr;

// serial and compact are callables; ptp is a PTPEntryPoints member (an empty
// entry answers kQLNotSupported), a callable, or kCompactOnly.
template <class Serial, class PTP, class Compact, class... Args>
SInt32 RouteOperation(bool argumentsFit, Serial serial, PTP ptp, Compact compact, Args... args) {
  if (!gQLOpenFlag) return SInt32(kQLNoConnection);
  if (!argumentsFit) return SInt32(kQLBadArgument);
  if (!gUSBFlag) return serial(args...);
  if (gCameraType != kCameraTypePTP) return compact(args...);
  if constexpr (std::is_null_pointer_v<PTP>) {
    return SInt32(kQLNotSupported);
  } else if constexpr (std::is_member_object_pointer_v<PTP>) {
    auto entry = PTPEntries().*ptp;
    return entry ? entry(args...) : SInt32(kQLNotSupported);
  } else {
    return ptp(args...);
  }
}

// An operation without a PTP twin that uses the compact command for either
// camera type.
template <class Serial, class Compact, class... Args>
SInt32 RouteWithoutTypeTest(bool argumentsFit, Serial serial, Compact compact, Args... args) {
  return RouteOperation(argumentsFit, serial, compact, compact, args...);
}

// Whether every pointer an operation needs was given.
template <class... Pointers>
bool Given(const Pointers*... pointers) {
  return ((pointers != nullptr) && ...);
}

// A data block and the word that gives its size: the word must be given, and
// the block unless the size is 0.
template <class Size>
bool BlockGiven(const void* data, const Size* size) {
  return size && (data || *size == 0);
}

// The low 16 bits of a result, where a failure whose low 16 bits are 0 stays
// a failure (-1).
SInt16 Status16(SInt32 result);

}  // namespace camlink
