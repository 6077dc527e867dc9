/*
 * A pop-up menu control that owns a menu handle, loaded from the menu ID in its stream or made
 * empty if none is found. Its value range follows the menu's item count, kept in step by
 * MenuChanged after each edit. The toolbox control is made with the title width as its creation
 * maximum and is given the menu handle and current value only after creation.
 */
#include "LPopupButton.h"

#include <algorithm>

#include "ControlDefinitions.h"
#include "LStream.h"

LPopupButton::LPopupButton(LStream* stream) : LStdControl(stream, popupMenuProc) {
  ResIDT menuID;
  *stream >> menuID >> mTitleWidth;
  mMenu = GetMenu(menuID);
  // A missing menu resource is replaced by an empty menu with the same ID rather than no menu.
  if (mMenu == nullptr) mMenu = NewMenu(menuID, reinterpret_cast<ConstStr255Param>(""));
  // The value read from the stream is saved across SetMenuMinMax and set again afterwards through
  // LControl's version, leaving the toolbox control to FinishCreateSelf.
  SInt32 firstItem = GetValue();
  SetMenuMinMax();
  LControl::SetValue(firstItem);
}

LPopupButton::~LPopupButton() {
  // The menu is detached from the control before it is disposed of, so the control keeps no handle
  // to it.
  if (GetMacControl() != nullptr) SetControlPopupMenuHandle(GetMacControl(), nullptr);
  DisposeMenu(mMenu);
}

SInt16 LPopupButton::CountMenuItems() const { return SInt16(::CountMenuItems(mMenu)); }

StringPtr LPopupButton::GetMenuItemText(SInt16 item, Str255 outText) const {
  outText[0] = 0;
  // Items outside 1 to the item count give an empty string.
  if (item >= 1 && item <= CountMenuItems()) ::GetMenuItemText(mMenu, item, outText);
  return outText;
}

StringPtr LPopupButton::GetCurrentMenuItemText(Str255 outText) const {
  return GetMenuItemText(SInt16(GetValue()), outText);
}

void LPopupButton::AppendMenuItem(ConstStr255Param text) { InsertMenuItem(text, CountMenuItems()); }

void LPopupButton::InsertMenuItem(ConstStr255Param text, SInt16 afterItem) {
  // Negative positions become 0, which inserts before the first item.
  InsertMenuItemText(mMenu, text, MenuItemIndex(std::max<SInt16>(afterItem, 0)));
  MenuChanged();
}

void LPopupButton::DeleteMenuItem(SInt16 item) {
  ::DeleteMenuItem(mMenu, item);
  MenuChanged();
}

void LPopupButton::SetMenuItemText(SInt16 item, ConstStr255Param text) {
  ::SetMenuItemText(mMenu, item, text);
  MenuChanged();
}

void LPopupButton::SetMenuMinMax() {
  SInt16 count = CountMenuItems();
  SetMaxValue(count);
  // An empty menu gets the range 0 to 0; otherwise the range is 1 to the item count.
  SetMinValue(count > 0 ? 1 : 0);
}

void LPopupButton::MenuChanged() {
  SetMenuMinMax();
  Refresh();
}

// Made without a menu (the menu ID 0), then given the pop-up's own.
void LPopupButton::GetCreationRange(SInt16& outMinimum, SInt16& outMaximum) const {
  // For the pop-up control kind the creation maximum carries the title width, not a value limit.
  outMinimum = 0;
  outMaximum = mTitleWidth;
}

void LPopupButton::FinishCreateSelf() {
  LStdControl::FinishCreateSelf();
  if (GetMacControl() == nullptr) return;
  SetControlPopupMenuHandle(GetMacControl(), mMenu);
  // The value is set again once the menu is attached; the base class set it while the control had
  // no menu.
  SetControl32BitValue(GetMacControl(), GetValue());
}

// The hot spot is ignored; a change of value from tracking is already handled by the base class's
// ClickSelf.
void LPopupButton::HotSpotResult(SInt16 hotSpot) { static_cast<void>(hotSpot); }
