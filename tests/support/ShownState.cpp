/*
 * Reads back window titles and dialog item texts, values and hilite states, turning
 * length-prefixed Pascal strings into std::string; a missing window or control gives empty text or
 * 0.
 */
#include "ShownState.h"

#include "ControlDefinitions.h"

namespace testsupport {

namespace {

// The first byte is the length: the bytes {3,'A','b','c'} give "Abc".
std::string fromPascal(const unsigned char* text) { return std::string(reinterpret_cast<const char*>(text + 1), text[0]); }

}  // namespace

std::string frontWindowTitle() {
  WindowRef front = FrontWindow();
  if (!front) return {};
  Str255 title;
  GetWTitle(front, title);
  return fromPascal(title);
}

std::string itemText(DialogRef dialog, short item) {
  DialogItemType type = 0;
  Handle handle = nullptr;
  Rect box;
  GetDialogItem(dialog, item, &type, &handle, &box);
  // Starts at length zero, so an item that has no handle yields an empty string.
  Str255 text{0};
  // The disabled bit is masked off so that a disabled static or edit text is still read as text;
  // any other item that has a handle is read as a control title.
  short kind = type & ~itemDisable;
  if (kind == statText || kind == editText) {
    GetDialogItemText(handle, text);
  } else if (handle) {
    GetControlTitle(reinterpret_cast<ControlRef>(handle), text);
  }
  return fromPascal(text);
}

SInt32 itemValue(DialogRef dialog, short item) {
  ControlRef control = nullptr;
  return GetDialogItemAsControl(dialog, item, &control) == noErr ? GetControl32BitValue(control) : 0;
}

ControlPartCode itemHilite(DialogRef dialog, short item) {
  ControlRef control = nullptr;
  return GetDialogItemAsControl(dialog, item, &control) == noErr ? GetControlHilite(control) : 0;
}

std::string frontDialogText() {
  DialogRef dialog = GetDialogFromWindow(FrontWindow());
  std::string out;
  for (short item = 1; dialog && item <= CountDITL(dialog); ++item) {
    DialogItemType type = 0;
    GetDialogItem(dialog, item, &type, nullptr, nullptr);
    if ((type & ~itemDisable) != statText) continue;
    if (!out.empty()) out += '\n';
    out += itemText(dialog, item);
  }
  return out;
}

}  // namespace testsupport
