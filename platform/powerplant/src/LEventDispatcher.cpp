/*
 * Routes toolbox events by kind. Mouse-downs go to the window part that was hit, and keys go to
 * the commander target. Update and activate events go to the framework window named in the
 * message, and high-level events go to the Apple Event Manager.
 */
#include "LEventDispatcher.h"

#include "AppleEvents.h"
#include "LCommander.h"
#include "LWindow.h"
#include "QuickDraw.h"

void LEventDispatcher::DispatchEvent(const EventRecord& event) {
  switch (event.what) {
    case mouseDown:
      EventMouseDown(event);
      break;
    case keyDown:
    case autoKey:
      EventKeyDown(event);
      break;
    case updateEvt:
      EventUpdate(event);
      break;
    case activateEvt:
      EventActivate(event);
      break;
    case kHighLevelEvent:
      AEProcessAppleEvent(&event);
      break;
    default:
      break;
  }
}

void LEventDispatcher::EventMouseDown(const EventRecord& event) {
  WindowRef macWindow = nullptr;
  WindowPartCode part = FindWindow(event.where, &macWindow);
  LWindow* window = LWindow::FetchWindowObject(macWindow);
  // The click is dropped if it is not in a framework window, or if a modal front window blocks it.
  if (window == nullptr || !AcceptsClickIn(macWindow)) return;
  switch (part) {
    case inContent:
      // A first click in a back window only brings that window forward; the click itself is not
      // passed to its content.
      if (FrontWindow() != macWindow) {
        window->Select();
      } else {
        window->ClickInContent(event);
      }
      break;
    case inDrag: {
      BitMap screen;
      GetQDGlobalsScreenBits(&screen);
      // The window can be dragged anywhere within the screen bounds.
      DragWindow(macWindow, event.where, &screen.bounds);
      break;
    }
    case inGoAway:
      // The close is attempted only if the mouse is released over the close box.
      if (TrackGoAway(macWindow, event.where)) window->AttemptClose();
      break;
    default:
      break;
  }
}

bool LEventDispatcher::AcceptsClickIn(WindowRef macWindow) const {
  WindowRef front = FrontWindow();
  if (front == macWindow) return true;
  LWindow* frontWindow = LWindow::FetchWindowObject(front);
  // A window other than the front one accepts clicks unless the front window is a framework window
  // marked modal; a host window in front never blocks.
  return frontWindow == nullptr || !frontWindow->HasAttribute(windAttr_Modal);
}

// Keys go to the target; with none, to the front framework window.
void LEventDispatcher::EventKeyDown(const EventRecord& event) {
  if (LCommander::GetTarget() != nullptr) {
    LCommander::ProcessKeyPress(event);
  } else if (LWindow* front = LWindow::FetchWindowObject(FrontWindow())) {
    front->HandleKeyPress(event);
  }
}

// A window that is not the framework's (the host's) gets an empty update, so
// that the event is not posted again.
void LEventDispatcher::EventUpdate(const EventRecord& event) {
  WindowRef macWindow = reinterpret_cast<WindowRef>(event.message);
  if (LWindow* window = LWindow::FetchWindowObject(macWindow)) {
    window->UpdatePort();
  } else {
    BeginUpdate(macWindow);
    EndUpdate(macWindow);
  }
}

void LEventDispatcher::EventActivate(const EventRecord& event) {
  // Activates for non-framework windows are ignored.
  LWindow* window = LWindow::FetchWindowObject(reinterpret_cast<WindowRef>(event.message));
  if (window == nullptr) return;
  // A set activeFlag means activation; a clear one means deactivation.
  if ((event.modifiers & activeFlag) != 0) {
    window->Activate();
  } else {
    window->Deactivate();
  }
}
