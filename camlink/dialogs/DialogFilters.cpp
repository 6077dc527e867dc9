/*
 * Gives each dialog filter a rule table and runs one shared filter over it. filterWith sends
 * Return, Enter and Escape to takeKey with the matching KeyRule, may drag on a click, and handles
 * the dialog's own update and activate events unless the rules take keys only. An event that
 * nothing takes answers false, or true with item 0 when the rules take every event.
 */
#include "dialogs/DialogFilters.h"

#include "OSUtils.h"
#include "dialogs/DialogToolkit.h"

namespace camlink {
namespace {

enum : unsigned char { kReturnKey = 13, kEnterKey = 3, kEscapeKey = 27 };

constexpr short kDragInset = 4;
// Ticks (sixtieths of a second) that a flashed push button is shown before the filter returns.
constexpr unsigned long kButtonFlashTicks = 7;
constexpr ControlPartCode kStandardHighlight = 1;
constexpr ControlPartCode kAlertHighlight = 10;

// What a key answers: the item reported (0: the key is not taken), the item
// highlighted, with which part, and whether the filter waits after it.
struct KeyRule {
  DialogItemIndex report;
  DialogItemIndex highlight;
  ControlPartCode part;
  bool wait;
  // Taken only while the reported item is not disabled (hilite 255).
  bool onlyWhileEnabled;
};

// Reports and highlights the same item with part 1 and waits, so only a push button gets
// highlighted.
constexpr KeyRule standardKey(DialogItemIndex item) { return {item, item, kStandardHighlight, true, false}; }
// The reported and highlighted items may differ; without waiting, any control of the highlighted
// item is highlighted.
constexpr KeyRule alertKey(DialogItemIndex report, DialogItemIndex highlight) {
  return {report, highlight, kAlertHighlight, false, false};
}
// Report 0 makes takeKey refuse the key, which leaves the event to the rest of filterWith.
constexpr KeyRule kIgnored{0, 0, 0, false, false};

struct FilterRules {
  bool drag;
  KeyRule returnOrEnter;
  KeyRule escape;
  bool keysOnly;    // updates, activates and clicks are left alone
  bool takesEvery;  // answers true for every event
};

// The item is reported before any control is looked at, so a highlight item without a control
// still takes the key. Example with kPortSelect and item 1 at hilite 255: the check fails,
// *itemHit is untouched and the filter answers false.
bool takeKey(DialogRef dialog, const KeyRule& rule, DialogItemIndex* itemHit) {
  if (rule.report == 0) return false;
  if (rule.onlyWhileEnabled) {
    ControlRef reported = DialogItemControl(dialog, rule.report);
    if (reported && GetControlHilite(reported) == kControlInactivePart) return false;
  }
  *itemHit = rule.report;
  DialogItemType type = 0;
  // Only the type is wanted here, to tell a push button apart when the rule waits.
  GetDialogItem(dialog, rule.highlight, &type, nullptr, nullptr);
  ControlRef highlighted = DialogItemControl(dialog, rule.highlight);
  if (!highlighted) return true;
  if (rule.wait) {
    // Only a push button flashes, and it stays highlighted: the dialog
    // closes right after.
    if (type != kButtonDialogItem) return true;
    HiliteControl(highlighted, rule.part);
    Delay(kButtonFlashTicks, nullptr);
    return true;
  }
  HiliteControl(highlighted, rule.part);
  return true;
}

bool isOwnWindow(DialogRef dialog, const EventRecord& event) {
  return reinterpret_cast<WindowRef>(event.message) == GetDialogWindow(dialog);
}

void dragIfInDragRegion(DialogRef dialog, EventRecord& event) {
  WindowRef window = nullptr;
  if (FindWindow(event.where, &window) != inDrag || window != GetDialogWindow(dialog)) return;
  Rect limits;
  GetGrayRegionRect(&limits);
  InsetRect(&limits, kDragInset, kDragInset);
  DragWindow(window, event.where, &limits);
  // As a null event, the click is not handled again after the drag; the filter still answers
  // false.
  event.what = nullEvent;
}

Boolean filterWith(const FilterRules& rules, DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  switch (event->what) {
    case keyDown:
    case autoKey: {
      unsigned char c = UInt8(event->message & charCodeMask);
      if (c == kReturnKey || c == kEnterKey) {
        if (takeKey(dialog, rules.returnOrEnter, itemHit)) return true;
      } else if (c == kEscapeKey) {
        if (takeKey(dialog, rules.escape, itemHit)) return true;
      }
      break;
    }
    case mouseDown:
      if (rules.drag) dragIfInDragRegion(dialog, *event);
      break;
    case updateEvt:
      if (rules.keysOnly || !isOwnWindow(dialog, *event)) break;
      ToolUpdateDialog(dialog);
      *itemHit = 0;
      return true;
    case activateEvt:
      // Unlike the update, activation is not taken: it answers true only when the rules take every
      // event.
      if (rules.keysOnly || !isOwnWindow(dialog, *event)) break;
      ToolActivateDialog(dialog, (event->modifiers & activeFlag) != 0);
      *itemHit = 0;
      break;
    default:
      break;
  }
  if (!rules.takesEvery) return false;
  *itemHit = 0;
  return true;
}

// Each row reads drag, Return/Enter rule, Escape rule, keysOnly, takesEvery. The two alert rows
// take keys only and never drag; the progress row has no key rules and takes everything.
constexpr FilterRules kSlot{true, standardKey(1), kIgnored, false, false};
constexpr FilterRules kShotParam{true, standardKey(1), standardKey(2), false, false};
constexpr FilterRules kAddParamSet{false, standardKey(1), standardKey(2), false, false};
constexpr FilterRules kPortSelect{true, {1, 1, kStandardHighlight, true, true}, standardKey(2), false, false};
constexpr FilterRules kCameraParam{true, standardKey(1), kIgnored, false, false};
constexpr FilterRules kFormatAsk{false, alertKey(2, 1), alertKey(2, 2), true, false};
constexpr FilterRules kParamSetAsk{false, alertKey(1, 1), alertKey(2, 2), true, false};
constexpr FilterRules kFormatProgress{false, kIgnored, kIgnored, false, true};

}  // namespace

Boolean SlotFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  return filterWith(kSlot, dialog, event, itemHit);
}
Boolean ShotParamFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  return filterWith(kShotParam, dialog, event, itemHit);
}
Boolean AddParamSetFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  return filterWith(kAddParamSet, dialog, event, itemHit);
}
Boolean ShotParamDeleteFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  return filterWith(kShotParam, dialog, event, itemHit);
}
Boolean PortSelectFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  return filterWith(kPortSelect, dialog, event, itemHit);
}
Boolean CameraParamKeyFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  return filterWith(kCameraParam, dialog, event, itemHit);
}
Boolean FormatAskFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  return filterWith(kFormatAsk, dialog, event, itemHit);
}
Boolean ParamSetAskFilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  return filterWith(kParamSetAsk, dialog, event, itemHit);
}
Boolean FormatProgressilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  return filterWith(kFormatProgress, dialog, event, itemHit);
}

}  // namespace camlink
