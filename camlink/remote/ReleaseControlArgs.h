// The host's buffers of a release-control call, checked against what its
// control code sends and writes before anything goes to the camera, for the
// compact camera and the PTP camera alike.
#pragma once

#include "MacTypes.h"

namespace camlink {

// The most parameter bytes a release-control frame carries: the frame (a
// 64-byte header, 24 bytes of head and sizes, then the parameters) goes out
// in one control request, whose length is 16 bits.
constexpr UInt32 kMaxReleaseParamBytes = 0xFFFF - 64 - 24;

// True when param holds at least the record that code sends (and
// paramSize is at most kMaxReleaseParamBytes), retParam at least the record
// that code writes (for code 28 the value list's head; its values are bounded
// by retParamSize and the bytes received when they arrive), and each buffer
// with a non-zero size is given.
bool ReleaseControlArgsFit(UInt32 code, const void* param, UInt32 paramSize, const void* retParam, UInt32 retParamSize);

}  // namespace camlink
