// The control group of each personal function in the older plug-ins'
// windows: whether the function has one, the kind of its sub-controls and
// how many there are. setui_r210 has functions 0 to 30, setui_r220 0 to 31.
#pragma once

#include "setui/older/PersonalFnc.h"

namespace setui {

enum class OlderPlugin { kR210, kR220 };

struct PFnControl {
  bool hasControl;
  UInt16 kind;
  UInt16 count;
};

constexpr unsigned OlderPFnCount(OlderPlugin plugin) { return plugin == OlderPlugin::kR210 ? 31 : 32; }

constexpr PFnControl OlderPFnControl(OlderPlugin plugin, unsigned n) {
  const bool r220 = plugin == OlderPlugin::kR220;
  switch (n) {
    case 1:
      return {true, kPFnKindCheckBoxes, 6};
    case 2:
      return {true, kPFnKindCheckBoxes, 4};
    case 3:
      return {true, kPFnKindRadioButtons, 4};
    case 4:
    case 5:
      return {true, kPFnKindPopups, 2};
    case 8:
      return {true, kPFnKindPopups, 1};
    case 19:
      return {true, kPFnKindPopups, static_cast<UInt16>(r220 ? 1 : 2)};
    case 20:
      return {true, kPFnKindNumbers, 1};
    case 23:
      return {true, kPFnKindNumbers, 3};
    case 25:
      return {true, kPFnKindPopups, 9};
    case 27:
      return {true, kPFnKindRadioButtons, 3};
    case 30:
      return {r220, r220 ? kPFnKindRadioButtons : kPFnKindNone, static_cast<UInt16>(r220 ? 2 : 0)};
    case 13:
      return {!r220, kPFnKindNone, 0};
    case 31:
      return {r220, kPFnKindNone, 0};
    case 6:
    case 7:
    case 9:
    case 10:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 21:
    case 24:
    case 28:
      return {true, kPFnKindNone, 0};
    default:  // 0, 11, 12, 22, 26, 29
      return {false, kPFnKindNone, 0};
  }
}

// Gives item n its control group, no check-off box and fresh sub-values.
template <typename SmallItemT>
void SetUpPFnItem(CPersonalFnc<SmallItemT>& item, OlderPlugin plugin, unsigned n) {
  const PFnControl control = OlderPFnControl(plugin, n);
  item.SetItemID(control.hasControl ? PFnItemID(n) : 0);
  item.SetItemKind(control.kind);
  item.SetItemCnt(control.count);
  item.SetCheckOffitemID(0);
  item.SetInitialVal();
}

}  // namespace setui
