/*
 * Runs a dialog built from a resource, with the handler as the window's super commander. The
 * handler listens to every control at any depth and records the last message one broadcasts.
 * DoDialog handles at most one event per call and returns that message, or msg_Nothing.
 */
#include "StDialogHandler.h"

#include <functional>

#include "LControl.h"
#include "LWindow.h"

namespace {

// Every control of the view, at any depth.
void ForEachControl(LView* view, const std::function<void(LControl*)>& call) {
  for (LPane* pane : view->GetSubPanes()) {
    if (LControl* control = dynamic_cast<LControl*>(pane)) call(control);
    // A control that is also a view is both called and searched.
    if (LView* subView = dynamic_cast<LView*>(pane)) ForEachControl(subView, call);
  }
}

}  // namespace

StDialogHandler::StDialogHandler(ResIDT dialogID, LCommander* superCommander) : LCommander(superCommander) {
  mDialog = LWindow::CreateWindow(dialogID, this);
  ForEachControl(mDialog, [this](LControl* control) { control->AddListener(this); });
  // Keys go to the dialog only if it is already shown.
  if (mDialog->IsVisible()) SwitchTarget(mDialog);
}

StDialogHandler::~StDialogHandler() { delete mDialog; }

MessageT StDialogHandler::DoDialog() {
  // Reset on each call, so the result reports only this event.
  mMessage = msg_Nothing;
  EventRecord event{};
  if (WaitNextEvent(everyEvent, &event, 0, nullptr)) DispatchEvent(event);
  return mMessage;
}

void StDialogHandler::ListenToMessage(MessageT message, void* ioParam) {
  static_cast<void>(ioParam);
  // The notice that a broadcaster is going away is ignored.
  if (message != msg_BroadcasterDied) mMessage = message;
}

bool StDialogHandler::AcceptsClickIn(WindowRef macWindow) const {
  return mDialog != nullptr && macWindow == mDialog->GetMacWindowRef();
}
