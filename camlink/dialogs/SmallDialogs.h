// The short questions of the camera-information window and the
// development-parameter dialog, each a classic modal dialog or alert that
// answers 1 for its first button and 0 otherwise (also when the dialog
// cannot be made).
#pragma once

#include "MacTypes.h"
#include "dialogs/ShotParam.h"

namespace camlink {

// Which card slot to format. *slot (1 or 2) is preselected and receives the
// choice on OK; bit 0 of `flags` disables slot 1, bit 1 slot 2; `text` is
// the message.
Boolean SlotSelectDialog(SInt16* slot, SInt16 flags, ConstStr255Param text);

// Whether to format: 1 only for the confirm button (item 1).
Boolean FormatAskDialog();

// The progress dialog shown while a card is formatted, drawn before
// NewFormatProgress returns; FreeFormatProgress takes it down (harmless when
// there is none).
void NewFormatProgress();
void FreeFormatProgress();

// Whether to register `set` in the camera, with its values shown.
Boolean ShotParamAsk(const ShotParam& set);

// Offers the `count` set numbers of `list`; on OK *choice is the zero-based
// index of the chosen one, otherwise 0.
Boolean AddParamSetAsk(const SInt16* list, SInt16 count, SInt16* choice);

// Whether to delete set number `set`.
Boolean ShotParamDeleteAsk(SInt16 set);

// Whether to leave the parameter dialog with unregistered sets.
Boolean ParamSetAskDialog();

}  // namespace camlink
