// Fixed-size data tags: the value in, the value out.
#pragma once

#include "Control.h"
#include "MacErrors.h"

namespace platform::controls {

// Hands out `value`: its size always, the bytes when the buffer is there
// and large enough.
template <class T>
OSErr copyOut(const T& value, Size room, void* buffer, Size* size) {
  *size = sizeof(T);
  if (!buffer) return noErr;
  if (room < Size(sizeof(T))) return errDataSizeMismatch;
  *static_cast<T*>(buffer) = value;
  return noErr;
}

template <class T>
OSErr copyIn(Size size, const void* data, T& value) {
  if (size != Size(sizeof(T)) || !data) return errDataSizeMismatch;
  value = *static_cast<const T*>(data);
  return noErr;
}

// A Boolean tag kept as `flag`; the control is redrawn when it is set.
inline OSErr setFlag(Control& c, Size size, const void* data, bool& flag) {
  Boolean on = false;
  OSErr status = copyIn(size, data, on);
  if (status != noErr) return status;
  flag = on != 0;
  c.redraw();
  return noErr;
}

}  // namespace platform::controls
