// The application's cursor shape. The platform draws no pointer of its own;
// the shape is kept for the display and for tests to read.
#pragma once

enum class ECursor { Arrow, Watch, IBeam };

namespace UCursor {

// The arrow, as every application starts.
void InitTheCursor();
void Set(ECursor cursor);
ECursor Current();

}  // namespace UCursor
