// A rectangle in a resource's bytes: four big-endian 16-bit sides, top, left,
// bottom, right.
#pragma once

#include "MacTypes.h"
#include "platform/ByteOrder.h"
#include "platform/resources/BigEndianAppender.h"

namespace platform::resources {

inline void appendRect(BigEndianAppender& out, const Rect& r) {
  for (SInt16 side : {r.top, r.left, r.bottom, r.right}) out.u16(UInt16(side));
}

inline Rect readRect(BigEndianReader& in) {
  Rect r;
  r.top = in.i16();
  r.left = in.i16();
  r.bottom = in.i16();
  r.right = in.i16();
  return r;
}

}  // namespace platform::resources
