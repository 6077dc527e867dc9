// Where things are inside a control, for a scripted user in tests and for
// people reading pictures: the point a slider's or scroll bar's indicator
// stands at for a value, the tab of a tabs control.
#pragma once

#include "Controls.h"

namespace platform::controls {

// Local coordinates of the window. For sliders and scroll bars the middle of
// the indicator when the control holds `value`; for other kinds the middle
// of the control.
Point valuePoint(ControlRef control, SInt32 value);

}  // namespace platform::controls
