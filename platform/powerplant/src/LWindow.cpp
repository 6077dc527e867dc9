/*
 * Wraps a toolbox window as the root view and a commander. Each window registers itself in a map
 * keyed by its toolbox window; FetchWindowObject reads that map and the destructor removes the
 * entry. The content pane takes the size of the window bounds as its frame and image, and starts
 * hidden. Show, hide, select, suspend and resume keep the toolbox window and the pane states in
 * step. Activation moves the key target into the window, and deactivation moves it out.
 */
#include "LWindow.h"

#include <algorithm>
#include <map>

#include "Controls.h"
#include "FrameworkState.h"
#include "LException.h"
#include "LStream.h"
#include "UReanimator.h"

namespace {

// The framework windows by toolbox window, on the user-interface thread.
std::map<WindowRef, LWindow*>& Windows() {
  static std::map<WindowRef, LWindow*> windows;
  return windows;
}

SPaneInfo ContentPaneInfo(const SWindowInfo& info) {
  SPaneInfo pane;
  pane.paneID = info.paneID;
  // A negative width or height of the bounds becomes 0.
  pane.width = SInt16(std::max(0, info.bounds.right - info.bounds.left));
  pane.height = SInt16(std::max(0, info.bounds.bottom - info.bounds.top));
  // Starts hidden; Show makes it visible.
  pane.visible = false;
  pane.userCon = info.userCon;
  return pane;
}

SViewInfo ContentViewInfo(const SWindowInfo& info) {
  SViewInfo view;
  // The other image fields keep their defaults.
  view.imageWidth = std::max(0, info.bounds.right - info.bounds.left);
  view.imageHeight = std::max(0, info.bounds.bottom - info.bounds.top);
  return view;
}

}  // namespace

// Clears the registry without deleting any window.
void platform::powerplant::state::forgetWindows() { Windows().clear(); }

LWindow::LWindow(const SWindowInfo& info, LCommander* superCommander)
    : LView(ContentPaneInfo(info), ContentViewInfo(info)), LCommander(superCommander) {
  MakeMacWindow(info);
}

// A window built from a stream gets the default commander; CreateWindow then sets the real one.
LWindow::LWindow(LStream* stream) : LWindow(SWindowInfo::Read(*stream), LCommander::GetDefaultCommander()) {}

void LWindow::MakeMacWindow(const SWindowInfo& info) {
  mAttributes = info.attributes;
  Str255 title;
  // A title longer than 255 characters is cut to fit the Pascal string.
  title[0] = UInt8(std::min<std::size_t>(info.title.size(), 255));
  std::copy_n(info.title.begin(), title[0], title + 1);
  // The toolbox window is created invisible.
  mMacWindow = NewCWindow(nullptr, &info.bounds, title, false, info.procID, kFirstWindowOfClass,
                          HasAttribute(windAttr_CloseBox), nullptr);
  // On failure this throws before the window is registered.
  ThrowIfNil_(mMacWindow);
  Windows()[mMacWindow] = this;
}

LWindow::~LWindow() {
  // Unregistered first, so FetchWindowObject no longer finds a window that is being torn down.
  Windows().erase(mMacWindow);
  // The panes go first, while the toolbox window they draw in still exists.
  while (!GetSubCommanders().empty()) delete GetSubCommanders().back();
  while (!GetSubPanes().empty()) delete GetSubPanes().back();
  DisposeWindow(mMacWindow);
}

LWindow* LWindow::CreateWindow(ResIDT ppobID, LCommander* superCommander) {
  // Whatever the resource builds is deleted if it is not a window, and then err_NilPointer is
  // thrown.
  LStreamable* object = UReanimator::ReadObjects(ppobID, superCommander);
  LWindow* window = dynamic_cast<LWindow*>(object);
  if (window == nullptr) {
    delete object;
    Throw_(err_NilPointer);
  }
  window->SetSuperCommander(superCommander);
  if (window->HasAttribute(windAttr_ShowNew)) {
    window->Show();
    window->Select();
  }
  return window;
}

LWindow* LWindow::FetchWindowObject(WindowRef macWindow) {
  auto found = Windows().find(macWindow);
  return found != Windows().end() ? found->second : nullptr;
}

void LWindow::UpdatePort() {
  Rect bounds;
  // Between BeginUpdate and EndUpdate, drawing is limited to the area that needs updating.
  BeginUpdate(mMacWindow);
  SetPortWindowPort(mMacWindow);
  Draw(nullptr);
  // The toolbox's own controls of the window (scroll bars) over the panes.
  ClipRect(GetWindowPortBounds(mMacWindow, &bounds));
  DrawControls(mMacWindow);
  EndUpdate(mMacWindow);
}

void LWindow::Refresh() {
  Rect bounds;
  GetWindowPortBounds(mMacWindow, &bounds);
  // Invalidates the whole port, so the next update redraws all of it.
  InvalWindowRect(mMacWindow, &bounds);
}

void LWindow::Show() {
  ShowWindow(mMacWindow);
  // The toolbox window is shown before the panes' states change.
  LView::Show();
}

void LWindow::Hide() {
  LView::Hide();
  HideWindow(mMacWindow);
  // Hiding also gives up activation, and with it the key target.
  Deactivate();
}

void LWindow::Select() {
  SelectWindow(mMacWindow);
  // The loop runs over a copy of the registry so that deactivation cannot disturb it. Afterwards
  // only this window is active, and only if it is visible.
  for (const auto& [macWindow, window] : std::map<WindowRef, LWindow*>(Windows())) {
    if (window != this && window->IsActive()) window->Deactivate();
  }
  if (IsVisible()) Activate();
}

// The window deletes itself, so callers must not use it after this call.
void LWindow::DoClose() { delete this; }

void LWindow::AttemptClose() { DoClose(); }

void LWindow::Activate() {
  LView::Activate();
  // Keys go to the window unless a commander inside it has them already.
  LCommander* target = GetTarget();
  bool targetInside = false;
  // Walks from the current target up the commander chain, looking for this window.
  for (LCommander* link = target; link != nullptr; link = link->GetSuperCommander()) {
    if (link == this) targetInside = true;
  }
  if (!targetInside) SwitchTarget(this);
}

void LWindow::Deactivate() {
  LView::Deactivate();
  for (LCommander* link = GetTarget(); link != nullptr; link = link->GetSuperCommander()) {
    if (link == this) {
      // A target inside this window moves up to the window's super commander.
      ForceTargetSwitch(GetSuperCommander());
      break;
    }
  }
}

void LWindow::Suspend() {
  if (HasAttribute(windAttr_HideOnSuspend)) {
    Hide();
  } else {
    Deactivate();
  }
}

void LWindow::Resume() {
  if (HasAttribute(windAttr_HideOnSuspend)) Show();
  // Only the front window becomes active again.
  if (FrontWindow() == mMacWindow) Activate();
}

void LWindow::ClickInContent(const EventRecord& event) {
  SMouseDownEvent click{event, event.where, false};
  SetPortWindowPort(mMacWindow);
  // The event's global point is converted to window-local coordinates, which needs the window's
  // port to be set first.
  GlobalToLocal(&click.whereLocal);
  Click(click);
}

bool LWindow::HandleKeyPress(const EventRecord& keyEvent) { return LCommander::HandleKeyPress(keyEvent); }

bool LWindow::ObeyCommand(CommandT command, void* ioParam) {
  if (command == cmd_Close) {
    AttemptClose();
    return true;
  }
  return LCommander::ObeyCommand(command, ioParam);
}

void LWindow::DrawSelf() {
  Rect bounds;
  GetWindowPortBounds(mMacWindow, &bounds);
  // Erases the whole window port.
  EraseRect(&bounds);
}
