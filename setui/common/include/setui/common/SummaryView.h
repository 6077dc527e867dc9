// A personal-function summary in its text view 'Ptev' inside the scroller
// 'SCRL': one line each, ended by a return, and never wrapped. The view lays
// its text out without word wrap, its image as wide as the widest line; a
// line wider than the view's frame widens the image to that line plus a
// margin, so that the scroller scrolls sideways to the line's end.
#pragma once

#include <string>
#include <vector>

#include "LTextEditView.h"
#include "LView.h"

namespace setui {

// Replaces the summary's text by `lines` and lets 'SCRL' of `window` (missing:
// 'nilP') adjust its bars.
void ShowSummaryLines(LView& window, LTextEditView& summary, const std::vector<std::string>& lines);

}  // namespace setui
