// What a person sees of a personal-function summary line: the whole line on
// one row of the text view 'Ptev', the view's image at least as wide as the
// line, and the scroller 'SCRL' scrolling sideways to its end.
#pragma once

#include <string>

#include "LView.h"

namespace setuitest {

// Checks that `line`, which must be wider than the view's frame, is shown
// whole in `window`'s summary.
void ExpectLineShownWhole(LView& window, const std::string& line);

}  // namespace setuitest
