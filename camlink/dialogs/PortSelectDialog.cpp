// The port-selection dialog, classic and newer-SDK variants: a pop-up of port
// kinds and a second pop-up of the cameras of that kind (or of speeds).
#include <algorithm>
#include <cstring>
#include <vector>

#include "ControlDefinitions.h"
#include "Dialogs.h"
#include "Menus.h"
#include "dialogs/DialogFilters.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PortInfo.h"
#include "dialogs/PortOffer.h"
#include "dialogs/ResourceIDs.h"
#include "drivers/FWCamDrvLink.h"
#include "tools/LibraryRuntime.h"
#include "usb/DeviceList.h"

namespace camlink {
namespace {

constexpr DialogItemIndex kOK = 1, kCancel = 2, kPortPopup = 3, kModelPopup = 4, kModelTitle = 6;
constexpr SInt16 kPortMenuID = 30000, kModelMenuID = 30001;
constexpr SInt16 kTitleModel = 1, kTitleSpeed = 2;
// The second pop-up never lists more items than this.
constexpr std::size_t kMenuItemCapacity = 127;
constexpr SInt32 kNBKITOnlyUSB = 1, kNBKITOnlyFireWire = 2;

// What one item of the second pop-up stands for: the device's position in
// the sorted USB list, or the FireWire entry's position in the joined list
// and its model ID. Items and positions differ when the connect list leaves
// entries out, so the item's own entry is always taken from here.
struct ModelItem {
  SInt16 position;
  UInt32 modelID;
};

// One dialog's state, for its item procedure.
struct PortDialog {
  DialogRef dialog = nullptr;
  PortInfo ports{};
  std::vector<SInt16> portPositions;  // port pop-up item - 1 -> position in `ports`
  std::vector<ModelItem> models;      // second pop-up item - 1 -> its entry
  SInt16 shownKind = 0;
  bool oneModel = false;  // the newer SDK asked for one model
  UInt32 refNum = 0;      // the asked model's speed word in the high half
};

MenuRef popupMenu(DialogRef dialog, DialogItemIndex item, SInt16 menuID) {
  ControlRef control = DialogItemControl(dialog, item);
  if (!control) return nullptr;
  MenuRef menu = GetControlPopupMenuHandle(control);
  return menu ? menu : GetMenuHandle(menuID);
}

// The second pop-up takes `count` items (or none), then is redrawn.
void attachModelMenu(DialogRef dialog, MenuRef menu, SInt16 count) {
  ControlRef control = DialogItemControl(dialog, kModelPopup);
  if (!control) return;
  SetControlMaximum(control, 0);
  SetControlMinimum(control, 0);
  if (count > 0) {
    SetControlPopupMenuHandle(control, menu);
    SetControlMaximum(control, count);
    SetControlMinimum(control, 1);
  }
  Draw1Control(control);
}

void setTitle(DialogRef dialog, SInt16 index) {
  Str255 title;
  SInt16 size = 0;
  QLGetIndString(title, &size, GetStrID19502(), index);
  PutDlgString(dialog, kModelTitle, title, 0);
}

// The connected cameras of the maker, sorted by name; with one model asked
// for, only the first of them. Answers the item to preselect: the first.
SInt16 buildUSBList(PortDialog& d) {
  MenuRef menu = popupMenu(d.dialog, kModelPopup, kModelMenuID);
  d.models.clear();
  if (!menu) return 0;
  EmptyMenu(menu);
  SetDeviceArrayDeviceInfo();
  SortDeviceArray();
  std::size_t count = std::min<std::size_t>(std::size_t(std::max<SInt16>(GetDeviceArrayCount(), 0)), kMenuItemCapacity);
  if (d.oneModel) count = std::min<std::size_t>(count, 1);
  for (std::size_t k = 0; k < count; ++k) {
    Str255 name{};
    GetDeviceArrayName(name, SInt16(k));
    AppendNamedMenuItem(menu, name);
    d.models.push_back({SInt16(k), 0});
  }
  attachModelMenu(d.dialog, menu, SInt16(d.models.size()));
  return 1;
}

// The FireWire cameras the drivers report and the host allows (with one
// model asked for, only that model). Answers the item to preselect: the
// asked model's, else 1.
SInt16 buildFireWireList(PortDialog& d) {
  MenuRef menu = popupMenu(d.dialog, kModelPopup, kModelMenuID);
  d.models.clear();
  if (!menu) return 0;
  EmptyMenu(menu);
  UInt32 count = 0;
  dsPORTDescrip* list = nullptr;
  SInt16 preselect = 1;
  if (GetPluggedDeviceList(&count, &list) == 0 && list) {
    for (UInt32 i = 0; i < count && d.models.size() < kMenuItemCapacity; ++i) {
      const dsPORTDescrip& entry = list[i];
      if (!FireWireOffered(entry)) continue;
      UInt32 modelID = entry.u.ieee1394.modelID;
      if (d.oneModel && modelID != d.refNum) continue;
      const char* field = entry.u.ieee1394.szDeviceModelName;
      Str255 name{};
      name[0] = UInt8(strnlen(field, sizeof entry.u.ieee1394.szDeviceModelName));
      std::memcpy(name + 1, field, name[0]);
      AppendNamedMenuItem(menu, name);
      d.models.push_back({SInt16(i), modelID});
      if (d.refNum != 0 && modelID == d.refNum) preselect = SInt16(d.models.size());
    }
  }
  attachModelMenu(d.dialog, menu, SInt16(d.models.size()));
  return preselect;
}

// The speed names, up to the first empty one.
void buildSpeedList(PortDialog& d) {
  MenuRef menu = popupMenu(d.dialog, kModelPopup, kModelMenuID);
  d.models.clear();
  if (!menu) return;
  EmptyMenu(menu);
  SInt16 count = 0;
  for (SInt16 index = 1; count < SInt16(kMenuItemCapacity); ++index) {
    Str255 name;
    SInt16 size = 0;
    QLGetIndString(name, &size, GetStrID19503(), index);
    if (name[0] == 0) break;
    AppendNamedMenuItem(menu, name);
    ++count;
  }
  attachModelMenu(d.dialog, menu, count);
  ControlRef control = DialogItemControl(d.dialog, kModelPopup);
  if (count > 0 && control) SetControlValue(control, 1);
}

// The second pop-up for `kind`, titled: the cameras of kinds 4 and 5 (an
// empty list leaves only Cancel), the speeds for any other kind.
void showSecondList(PortDialog& d, SInt16 kind) {
  if (kind != kPortKindCompactUSB && kind != kPortKindFireWire) {
    setTitle(d.dialog, kTitleSpeed);
    buildSpeedList(d);
    SetButtonHilite(d.dialog, kOK, 0);
    SetButtonHilite(d.dialog, kModelPopup, 0);
    return;
  }
  setTitle(d.dialog, kTitleModel);
  SInt16 preselect = kind == kPortKindCompactUSB ? buildUSBList(d) : buildFireWireList(d);
  bool empty = d.models.empty();
  SetButtonHilite(d.dialog, kModelPopup, empty ? 255 : 0);
  SetButtonHilite(d.dialog, kOK, empty ? 255 : 0);
  if (!empty) PutDlgControlValue(d.dialog, kModelPopup, preselect);
}

SInt16 kindOfPortItem(const PortDialog& d, SInt16 item) {
  if (item < 1 || std::size_t(item) > d.portPositions.size()) return 0;
  return d.ports.portNo[d.portPositions[std::size_t(item - 1)]];
}

// The port pop-up with the offered entries; answers the item whose kind is
// `kind`, else 1.
SInt16 fillPortMenu(PortDialog& d, SInt16 kind) {
  MenuRef menu = popupMenu(d.dialog, kPortPopup, kPortMenuID);
  if (!menu) return 1;
  EmptyMenu(menu);
  SInt16 preselect = 0;
  for (std::size_t i = 0; i < d.portPositions.size(); ++i) {
    SInt16 position = d.portPositions[i];
    AppendNamedMenuItem(menu, d.ports.portName[position]);
    if (preselect == 0 && d.ports.portNo[position] == kind) preselect = SInt16(i + 1);
  }
  if (preselect == 0) preselect = 1;
  if (ControlRef control = DialogItemControl(d.dialog, kPortPopup)) {
    SetControlPopupMenuHandle(control, menu);
    SetControlMaximum(control, SInt16(d.portPositions.size()));
    SetControlMinimum(control, 1);
    SetControlValue(control, preselect);
  }
  return preselect;
}

// Buttons stop; a new kind in the port pop-up rebuilds the second one.
bool portItemGoesOn(PortDialog& d, DialogItemIndex item) {
  if (item == kOK || item == kCancel) return false;
  if (item != kPortPopup) return true;
  SInt16 kind = kindOfPortItem(d, GetDlgControlValue(d.dialog, kPortPopup));
  if (kind == d.shownKind) return true;
  // A list chosen by the user shows all its cameras, the first one selected.
  d.oneModel = false;
  d.refNum = 0;
  showSecondList(d, kind);
  d.shownKind = kind;
  return true;
}

// The speed code of a speed-list item.
SInt16 speedCode(SInt16 item) { return item == 1 ? 4 : item == 3 ? 2 : 3; }

// The choice of a confirmed dialog into the outputs and the library.
bool takeChoice(PortDialog& d, SInt16* port, SInt16* speed, SInt16* locatAddr) {
  SInt16 kind = kindOfPortItem(d, GetDlgControlValue(d.dialog, kPortPopup));
  SInt16 value = GetDlgControlValue(d.dialog, kModelPopup);
  if (kind == kPortKindCompactUSB || kind == kPortKindFireWire) {
    if (value < 1 || std::size_t(value) > d.models.size()) return false;
    const ModelItem& chosen = d.models[std::size_t(value - 1)];
    if (kind == kPortKindCompactUSB) {
      SInt16 productID = 0, address = 0;
      Str255 name{};
      GetDeviceArrayID(&productID, &address, chosen.position);
      GetDeviceArrayName(name, chosen.position);
      SetCurrentDeviceName(name);
      SetCurrentLocatAddr(address);
      *speed = productID;
      *locatAddr = address;
    } else {
      SetSelectPORTDescByItem(SInt16(chosen.position + 1));
      *speed = SInt16(chosen.modelID >> 16);
    }
  } else {
    *speed = speedCode(value);
  }
  *port = kind;
  return true;
}

// Both variants: `kind` is the incoming kind, replaced by the preselected
// entry's.
Boolean runPortDialog(PortDialog& d, SInt16* kind, SInt16* speed, SInt16* locatAddr) {
  ModalFilterUPP filter = NewModalFilterUPP(PortSelectFilter);
  if (!filter) return false;
  CreateDeviceArray(kCFAllocatorMalloc);
  Boolean ok = false;
  ClassicDialog frame;
  if (!d.portPositions.empty()) frame = OpenClassicDialog(GetAlertID30000());
  if (frame.dialog) {
    d.dialog = frame.dialog;
    SInt16 preselect = fillPortMenu(d, *kind);
    *kind = kindOfPortItem(d, preselect);
    showSecondList(d, *kind);
    d.shownKind = *kind;
    DialogItemIndex item = 0;
    do {
      ModalDialog(filter, &item);
    } while (portItemGoesOn(d, item));
    SInt16 chosenKind = *kind;
    ok = item == kOK && takeChoice(d, &chosenKind, speed, locatAddr);
    if (ok) *kind = chosenKind;
  }
  if (!ok) {
    *speed = 0;
    *locatAddr = 0;
  }
  CloseClassicDialog(frame);
  ReleaseDeviceArray();
  DisposeModalFilterUPP(filter);
  return ok;
}

}  // namespace

Boolean PortSelectDialog(SInt16* port, SInt16* speed, SInt16* locatAddr) {
  if (!port || !speed || !locatAddr) return false;
  PortDialog d;
  QLGetPortInfo(&d.ports);
  for (SInt16 i = 0; i < d.ports.portCount; ++i) d.portPositions.push_back(i);
  d.refNum = UInt32(UInt16(*speed)) << 16;
  return runPortDialog(d, port, speed, locatAddr);
}

Boolean NBKIT_PortSelectDialog(SInt32* selecter, SInt16* speed, SInt16* locatAddr) {
  if (!selecter || !speed || !locatAddr) return false;
  PortDialog d;
  QLGetPortInfo(&d.ports);
  // Requests other than the two single kinds offer every kind.
  SInt16 only = *selecter == kNBKITOnlyUSB ? kPortKindCompactUSB : *selecter == kNBKITOnlyFireWire ? kPortKindFireWire : 0;
  for (SInt16 i = 0; i < d.ports.portCount; ++i) {
    if (only == 0 || (d.ports.portNo[i] == only && d.portPositions.empty())) d.portPositions.push_back(i);
  }
  d.oneModel = *speed != 0;
  d.refNum = UInt32(UInt16(*speed)) << 16;
  SInt16 kind = only;
  Boolean ok = runPortDialog(d, &kind, speed, locatAddr);
  if (ok) *selecter = kind;
  return ok;
}

}  // namespace camlink
