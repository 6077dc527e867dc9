// The modal filter procedures of camlink's classic dialogs and alerts. Each
// answers true when it took the event, with the item ModalDialog then
// answers in *itemHit.
//
// The standard behaviour, which each filter varies:
// - a click in the dialog's drag region drags the window within the desktop
//   inset by 4 pixels and becomes a null event (false);
// - Return and Enter answer item 1, Escape item 2 (true); a push button so
//   answered is highlighted and the filter waits 7 ticks, leaving it so;
// - the dialog's update event redraws it (ToolUpdateDialog; item 0, true);
// - its activate event makes its port current (false);
// - everything else: false.
#pragma once

#include "Dialogs.h"

namespace camlink {

// Card-slot choice: Escape is not taken.
Boolean SlotFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// Register-parameter-set confirmation: standard.
Boolean ShotParamFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// Add-parameter-set dialog: no dragging.
Boolean AddParamSetFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// Delete-parameter-set confirmation: standard.
Boolean ShotParamDeleteFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// Port selection: Return and Enter only while item 1 is not disabled
// (hilite 255).
Boolean PortSelectFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// The standard part of the development-parameter dialog's filter: Escape is
// not taken (its filter adds the hint and the keep-alive after every event).
Boolean CameraParamKeyFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// Format confirmation (an alert; keys only): Return and Enter highlight item
// 1 but answer item 2, so the keyboard never starts a format; Escape
// highlights and answers item 2. Highlights use part 10 and do not wait.
Boolean FormatAskFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// Leave-with-unregistered-sets alert (keys only): Return and Enter answer
// item 1, Escape item 2, each highlighted with part 10 without waiting.
Boolean ParamSetAskFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// Format progress: takes every event (item 0), redrawing on its update.
Boolean FormatProgressilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);

}  // namespace camlink
