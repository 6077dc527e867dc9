// The pixels a pen covers along a line.
#pragma once

#include "Raster.h"

namespace platform::quickdraw {

// The pen rectangle (size pen.h x pen.v, hanging below and to the right) at
// every point of the line from `from` to `to`, both ends included.
void addPenLine(SpanList& shape, Point from, Point to, Point penSize);

}  // namespace platform::quickdraw
