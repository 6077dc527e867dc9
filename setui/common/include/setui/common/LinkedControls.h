// The control lists (RidL) of a plug-in's layouts, linked to their
// listeners. Every pane a list names is in the view it links, a broadcaster
// (a control, for a list of controls) within its window's frame: a list
// naming a pane that is not there ('nilP', as FindPane.h), or a control no
// one can reach (its frame or its window's record damaged: 'strB'), means
// the plug-in's file is damaged (DamagedResource.h). Left alone it would be
// a button that does nothing, a window whose Close cannot be clicked.
// A button the code ends its window by answers with the message the code
// listens for: one answering with another ('strB') would leave a window no
// click of Close, Cancel or OK closes.
#pragma once

#include <initializer_list>

#include "LControl.h"
#include "LDialogBox.h"
#include "LListener.h"
#include "LView.h"

namespace setui {

// Adds `listener` to each broadcaster of `container` that RidL `ridlID`
// names; a missing list links nothing.
void LinkBroadcasters(LListener* listener, LView* container, ResIDT ridlID);
// The same for a list of controls.
void LinkControls(LListener* listener, LView* container, ResIDT ridlID);
// The button `id` of `container` that ends its window, checked as a linked
// control and answering with one of `messages`.
LControl* FindClosingButton(LView* container, PaneIDT id, std::initializer_list<MessageT> messages);
// The same for the default and cancel buttons `dialog` names, when it names
// them, each answering with one of `messages`.
void RequireClosingButtons(LDialogBox& dialog, std::initializer_list<MessageT> messages);

}  // namespace setui
