// Making dialogs from templates and disposing of them.
#include <map>
#include <memory>

#include "ControlDefinitions.h"
#include "Dialog.h"
#include "MacMemory.h"
#include "Resources.h"
#include "platform/CheckedFormat.h"
#include "platform/dialogs/DialogsTesting.h"
#include "platform/windows/WindowDisposal.h"

namespace platform::dialogs {
namespace {

namespace res = resources;

// Owns every live dialog, keyed by its window, and keeps the four ParamText strings that static
// texts substitute for their carets.
struct Registry {
  std::map<WindowRef, std::unique_ptr<Dialog>> dialogs;
  std::array<std::string, 4> parameters;
};

// A function-local static, made on first use, so the registry exists before any dialog call needs
// it.
Registry& registry() {
  static Registry r;
  return r;
}

// A window disposed of directly takes its dialog record with it.
void forgetDialogOfWindow(WindowRef window) { registry().dialogs.erase(window); }

// nullopt when no 'DITL' resource has this ID; otherwise whatever the decoder returns, which is
// itself empty for a malformed list.
std::optional<std::vector<res::DialogItem>> loadItemList(SInt16 itemsID) {
  Handle list = GetResource(FOUR_CHAR_CODE("DITL"), itemsID);
  if (!list) return std::nullopt;
  auto items = res::decodeItemList(
      std::span(reinterpret_cast<const UInt8*>(*list), std::size_t(GetHandleSize(list))));
  return items;
}

// Any kind not listed maps to edit text; only kinds for which itemHasText holds are passed here.
SInt16 procIDOf(UInt8 kind) {
  switch (kind) {
    case res::kItemButton:
      return kControlPushButtonProc;
    case res::kItemCheckBox:
      return kControlCheckBoxProc;
    case res::kItemRadioButton:
      return kControlRadioButtonProc;
    case res::kItemStaticText:
      return kControlStaticTextProc;
    default:
      return kControlEditTextProc;
  }
}

// The item's control, placed at its rectangle; nullptr for items without one
// and when it cannot be made.
ControlRef makeControl(WindowRef window, const res::DialogItem& source) {
  UInt8 kind = UInt8(source.type & ~res::kItemDisabled);
  ControlRef control = nullptr;
  // A control item is built from its own control resource, then moved to the rectangle the item
  // list gives.
  if (kind == res::kItemControl) {
    control = GetNewControl(source.resourceID, window);
    if (control) SetControlBounds(control, &source.bounds);
    return control;
  }
  // User, icon and picture items get no control.
  if (!res::itemHasText(kind)) return nullptr;
  Str255 title;
  // Only buttons, check boxes and radio buttons carry their text as the control title; static and
  // edit texts start untitled and get their text from setItemText.
  bool titled = kind == res::kItemButton || kind == res::kItemCheckBox || kind == res::kItemRadioButton;
  title[0] = UInt8(titled ? source.text.size() : 0);
  std::copy(source.text.begin(), source.text.begin() + title[0], title + 1);
  // Made visible, with value 0, minimum 0 and maximum 1.
  return NewControl(window, &source.bounds, title, true, 0, 0, 1, procIDOf(kind), nullptr);
}

}  // namespace

// Numbers are 1-based: with three items, 3 gives items[2], while 0 and 4 give nullptr.
Item* Dialog::item(DialogItemIndex number) {
  if (number < 1 || std::size_t(number) > items.size()) return nullptr;
  return &items[std::size_t(number - 1)];
}

// A null control matches nothing, so items without a control are never found this way and the
// result is 0.
DialogItemIndex Dialog::itemOf(ControlRef control) const {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (control && items[i].control == control) return DialogItemIndex(i + 1);
  }
  return 0;
}

// nullptr for null, and for any pointer that the registry does not hold under that pointer's
// window.
Dialog* toDialog(DialogRef dialog) {
  Dialog* d = reinterpret_cast<Dialog*>(dialog);
  if (!d) return nullptr;
  auto it = registry().dialogs.find(d->window);
  return it != registry().dialogs.end() && it->second.get() == d ? d : nullptr;
}

DialogRef toDialogRef(Dialog* dialog) { return reinterpret_cast<DialogRef>(dialog); }

const std::array<std::string, 4>& parameterTexts() { return registry().parameters; }

// Does nothing for items other than static or edit text with a control. Static text has its carets
// replaced with the parameter texts as they are now, so ParamText must come first.
void setItemText(const Item& item, std::string_view text) {
  if (!item.control || (item.kind() != res::kItemStaticText && item.kind() != res::kItemEditText)) return;
  std::string shown =
      item.kind() == res::kItemStaticText ? replaceCaretParameters(text, parameterTexts()) : std::string(text);
  SetControlData(item.control, kControlNoPart, kControlStaticTextTextTag, Size(shown.size()), shown.data());
}

Dialog* makeDialog(const Rect& bounds, SInt16 procID, ConstStr255Param title, bool visible, WindowRef behind,
                   SInt16 itemsID) {
  // The item list is loaded before the window exists, so a missing or malformed list leaves no
  // window behind.
  auto sources = loadItemList(itemsID);
  if (!sources) return nullptr;
  WindowRef window = NewCWindow(nullptr, &bounds, title, false, procID, behind, false, nullptr);
  if (!window) return nullptr;
  SetWindowKind(window, dialogKind);
  // The observer erases the record by window, so any DisposeWindow of a dialog window also frees
  // its Dialog.
  windows::addDisposalObserver(forgetDialogOfWindow);
  auto dialog = std::make_unique<Dialog>();
  dialog->window = window;
  for (const res::DialogItem& source : *sources) {
    Item item{source.type, source.bounds, makeControl(window, source), source.resourceID};
    bool needsControl = res::itemHasText(item.kind()) || item.kind() == res::kItemControl;
    // An item that needs a control and has none fails the whole dialog. The window is disposed of,
    // and the unregistered Dialog is freed when the unique_ptr goes out of scope.
    if (needsControl && !item.control) {
      DisposeWindow(window);
      return nullptr;
    }
    setItemText(item, source.text);
    dialog->items.push_back(item);
  }
  // Only the first edit text gets the keyboard focus, with all of its text selected; an end of
  // 32767 reaches past any text.
  for (const Item& item : dialog->items) {
    if (item.kind() != res::kItemEditText) continue;
    SetKeyboardFocus(window, item.control, kControlEditTextPart);
    ControlEditTextSelectionRec all{0, 32767};
    SetControlData(item.control, kControlNoPart, kControlEditTextSelectionTag, sizeof all, &all);
    break;
  }
  Dialog* made = dialog.get();
  // Registered only once every item is made, so toDialog rejects the dialog until then.
  registry().dialogs[window] = std::move(dialog);
  if (visible) ShowWindow(window);
  return made;
}

// After this the pointer dangles, because the observer has deleted the record.
void disposeDialog(Dialog* dialog) {
  if (dialog) DisposeWindow(dialog->window);  // the observer drops the record
}

void resetForTests() {
  Registry& r = registry();
  while (!r.dialogs.empty()) DisposeWindow(r.dialogs.begin()->first);
  r.parameters = {};
}

}  // namespace platform::dialogs

using namespace platform;
using namespace platform::dialogs;

// The storage argument is ignored. Returns nullptr when the 'DLOG' resource is missing, does not
// decode, or makeDialog fails.
DialogRef GetNewDialog(SInt16 dialogID, void* /*dStorage*/, WindowRef behind) {
  Handle source = GetResource(FOUR_CHAR_CODE("DLOG"), dialogID);
  if (!source) return nullptr;
  auto dialog = resources::decodeDialogTemplate(
      std::span(reinterpret_cast<const UInt8*>(*source), std::size_t(GetHandleSize(source))));
  if (!dialog) return nullptr;
  Str255 title;
  title[0] = UInt8(dialog->title.size());
  std::copy(dialog->title.begin(), dialog->title.end(), title + 1);
  return toDialogRef(makeDialog(dialog->bounds, dialog->procID, title, dialog->visible, behind, dialog->itemsID));
}

// An unknown or null reference does nothing, since toDialog returns nullptr for it.
void DisposeDialog(DialogRef theDialog) { disposeDialog(toDialog(theDialog)); }

WindowRef GetDialogWindow(DialogRef dialog) {
  Dialog* d = toDialog(dialog);
  return d ? d->window : nullptr;
}

CGrafPtr GetDialogPort(DialogRef dialog) {
  Dialog* d = toDialog(dialog);
  return d ? GetWindowPort(d->window) : nullptr;
}

// Looks the window up in the registry without dereferencing anything, so any window may be passed.
DialogRef GetDialogFromWindow(WindowRef window) {
  auto& dialogs = registry().dialogs;
  auto it = dialogs.find(window);
  return it == dialogs.end() ? nullptr : toDialogRef(it->second.get());
}

DialogItemIndex CountDITL(DialogRef theDialog) {
  Dialog* d = toDialog(theDialog);
  return d ? DialogItemIndex(d->items.size()) : 0;
}

// A null parameter keeps its old text. For example, ParamText with a two-character Pascal string
// first and nullptr for the others sets only text 0, to those two characters.
void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2, ConstStr255Param param3) {
  ConstStr255Param given[] = {param0, param1, param2, param3};
  auto& parameters = registry().parameters;
  for (std::size_t i = 0; i < 4; ++i) {
    if (given[i]) parameters[i].assign(given[i] + 1, given[i] + 1 + given[i][0]);
  }
}
