/*
 * A dialog for the camera's development-parameter sets, with one tab per set, a tone-curve popup
 * and two sliders. mSets keeps each set's camera record, its control values and a changed flag.
 * The popup lists the standard curve followed only by the user curves that are marked stored, so
 * curve numbers and popup items are mapped through StoredUpTo in both directions. The second
 * slider shows the level plus 3. The owned confirmation window fetches its texts through
 * GetTextDataForConf before a write.
 */
#include "setui/newer/DevelopParamDialog.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "LPopupButton.h"
#include "LPushButton.h"
#include "LSlider.h"
#include "LStaticText.h"
#include "LTabsControl.h"
#include "Resources.h"
#include "platform/PascalString.h"
#include "setui/common/DamagedResource.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"
#include "setui/newer/ToneCurveDialog.h"

namespace setui::newer {
namespace {

constexpr UInt32 kParamRecordSize = sizeof(camlink::tagDS_DEVELOP_R230);
constexpr UInt32 kNoSuchSet = 99;
// This status is returned when the second-slider value has no text in kSecondLevelTexts.
constexpr UInt32 kSecondLevelUnshown = 2;
constexpr ResIDT kSetNames = 901;
constexpr ResIDT kUserCurveNames = 902;
constexpr SInt32 kStandardCurveItem = 1;
constexpr SInt32 kMaxFirstLevel = 5;
constexpr SInt32 kSecondLevelOffset = 3;  // 'CoSl' shows level + 3
constexpr SInt32 kMaxSecondLevel = 2;
constexpr PaneIDT kFirstParamText = 1000;
// Slider values 1 to 5 select these texts, so value 1 shows "-2" and value 3 shows "0".
constexpr const char* kSecondLevelTexts[] = {"-2", "-1", "0", "+1", "+2"};

}  // namespace

CDevelopParamDialog::CDevelopParamDialog(LStream* stream, RecordDriver driver)
    : CEditorDialog(stream, std::move(driver)) {}

void CDevelopParamDialog::FinishCreateSelf() {
  CEditorDialog::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  mTabs = FindPane<LTabsControl>(this, FOUR_CHAR_CODE("Dtab"));
  // One tab per set: a tab list other than the sets names none.
  RequireIntact(mTabs->GetTabCount() == SInt32(kDevelopParamSets));
  mTabs->AddListener(this);
  mToneCurve = FindPane<LPopupButton>(this, FOUR_CHAR_CODE("tncP"));
  mFirst = FindPane<LSlider>(this, FOUR_CHAR_CODE("ShSl"));
  mSecond = FindPane<LSlider>(this, FOUR_CHAR_CODE("CoSl"));
  mApply = FindPane<LPushButton>(this, FOUR_CHAR_CODE("setB"));
  mConfirmation = CreateConfirmation<CDevelopParamConfirmation>(kDevelopParamConfirmationID);
  mConfirmation->StartUp(this);
}

void CDevelopParamDialog::Finalize() {
  delete mConfirmation;
  mConfirmation = nullptr;
  CEditorDialog::Finalize();
}

UInt32 CDevelopParamDialog::InitializeData() {
  // Only the low three bits of the tone-curve dialog's answer are kept. Without a tone-curve
  // dialog, no user curve is offered.
  mUserCurves = mToneCurves ? mToneCurves->CheckToneCurveData() & 0b111u : 0;
  // The menu is rebuilt before the sets are read, because ChangeDataToDialog maps curve numbers to
  // items of this menu.
  ChangeToneCurveItems();
  UInt32 status = 0;
  for (UInt32 set = 1; set <= kDevelopParamSets && status == 0; ++set) {
    status = OnGetDevelopParam(set);
    if (status != 0) CommunicationError(status);
  }
  for (SetControls& set : mSets) set.changed = false;
  StopListening();
  mTabs->SetValue(1);
  StartListening();
  DoPageController();
  return status;
}

void CDevelopParamDialog::ChangeToneCurveItems() {
  while (mToneCurve->CountMenuItems() > kStandardCurveItem) mToneCurve->DeleteMenuItem(kStandardCurveItem + 1);
  for (UInt32 curve = 1; curve <= kToneCurveTables; ++curve) {
    if (!Stored(curve)) continue;
    Str255 name;
    GetIndString(name, kUserCurveNames, SInt16(curve));
    mToneCurve->AppendMenuItem(name);
  }
  mToneCurve->SetMenuMinMax();
}

UInt32 CDevelopParamDialog::StoredUpTo(UInt32 curve) const {
  UInt32 count = 0;
  // For example, with curves 1 and 3 stored, StoredUpTo(3) is 2, so curve 3 is item 3.
  for (UInt32 k = 1; k <= curve; ++k) count += Stored(k) ? 1 : 0;
  return count;
}

CDevelopParamDialog::SetControls* CDevelopParamDialog::SetAt(UInt32 set) {
  return set >= 1 && set <= kDevelopParamSets ? &mSets[set - 1] : nullptr;
}

UInt32 CDevelopParamDialog::CurrentSet() const {
  const SInt32 tab = mTabs->GetValue();
  // A tab outside the sets gives 0, which SetAt turns into null.
  return tab >= 1 && tab <= SInt32(kDevelopParamSets) ? UInt32(tab) : 0;
}

UInt32 CDevelopParamDialog::OnGetDevelopParam(UInt32 set) {
  if (SetAt(set) == nullptr) return kNoSuchSet;
  camlink::tagDS_DEVELOP_R230 record{};
  record.setNumber = SInt32(set);
  UInt32 status = GetRecord(kParamRecordSize, &record);
  if (status == 0) ChangeDataToDialog(set, record);
  return status;
}

// A tone curve that cannot be mapped has shown its alert: nothing is sent
// and the set stays changed.
UInt32 CDevelopParamDialog::OnSetDevelopParam(UInt32 set) {
  SetControls* controls = SetAt(set);
  if (controls == nullptr) return kNoSuchSet;
  // The send starts from the record as it was read, so fields the dialog does not edit go back as
  // the camera gave them.
  camlink::tagDS_DEVELOP_R230 record = controls->record;
  record.setNumber = SInt32(set);
  record.valid = 1;
  // When no curve can be mapped, 0 is returned without sending, and the set stays changed.
  if (!ChangeDataToRecord(set, record)) return 0;
  const UInt32 status = SetRecord(kParamRecordSize, &record);
  if (status == 0) controls->changed = false;
  return status;
}

// Each set is judged by its own fields only.
void CDevelopParamDialog::ChangeDataToDialog(UInt32 set, const camlink::tagDS_DEVELOP_R230& record) {
  SetControls& controls = *SetAt(set);
  controls.record = record;
  // Valid ranges are tone curve 0 to kToneCurveTables, first level 0 to 5, and second level -2 to
  // +2.
  const bool valid = record.toneCurve >= 0 && record.toneCurve <= SInt32(kToneCurveTables) && record.firstLevel >= 0 &&
                     record.firstLevel <= kMaxFirstLevel && record.secondLevel >= -kMaxSecondLevel &&
                     record.secondLevel <= kMaxSecondLevel;
  if (!valid) {
    ShowInvalidParameter();
    // An invalid record shows the standard curve, first level 0 and second slider 3, which is
    // level 0.
    controls.toneCurveItem = kStandardCurveItem;
    controls.firstLevel = 0;
    controls.secondLevel = kSecondLevelOffset;
    return;
  }
  if (record.toneCurve == 0) {
    controls.toneCurveItem = kStandardCurveItem;
  } else if (Stored(UInt32(record.toneCurve))) {
    // The item is the standard item plus the number of stored curves up to this curve.
    controls.toneCurveItem = kStandardCurveItem + StoredUpTo(UInt32(record.toneCurve));
  }
  controls.firstLevel = UInt32(record.firstLevel);
  controls.secondLevel = UInt32(record.secondLevel + kSecondLevelOffset);
}

// An item past the menu leaves the record's tone curve as the camera gave
// it; one naming no stored curve shows the alert and answers false.
bool CDevelopParamDialog::ChangeDataToRecord(UInt32 set, camlink::tagDS_DEVELOP_R230& record) {
  const SetControls& controls = *SetAt(set);
  const UInt32 item = controls.toneCurveItem;
  if (item == kStandardCurveItem) {
    record.toneCurve = 0;
  } else if (item > kStandardCurveItem && item <= kStandardCurveItem + kToneCurveTables) {
    const UInt32 wanted = item - kStandardCurveItem;
    UInt32 curve = 1;
    while (curve <= kToneCurveTables && StoredUpTo(curve) < wanted) ++curve;
    if (curve > kToneCurveTables) {
      ShowInvalidParameter();
      return false;
    }
    record.toneCurve = SInt32(curve);
  }
  record.firstLevel = SInt32(controls.firstLevel);
  // For example, second slider 5 is sent as level +2.
  record.secondLevel = SInt32(controls.secondLevel) - kSecondLevelOffset;
  return true;
}

void CDevelopParamDialog::DoPopupMenu() {
  SetControls* controls = SetAt(CurrentSet());
  if (controls == nullptr) return;
  // Negative control values are clamped to 0.
  controls->toneCurveItem = UInt32(std::max<SInt32>(mToneCurve->GetValue(), 0));
  controls->firstLevel = UInt32(std::max<SInt32>(mFirst->GetValue(), 0));
  controls->secondLevel = UInt32(std::max<SInt32>(mSecond->GetValue(), 0));
  controls->changed = true;
  StatusApply(true);
}

void CDevelopParamDialog::DoPageController() {
  const SetControls* controls = SetAt(CurrentSet());
  if (controls == nullptr) return;
  StopListening();
  mToneCurve->SetValue(SInt32(controls->toneCurveItem));
  mFirst->SetValue(SInt32(controls->firstLevel));
  mSecond->SetValue(SInt32(controls->secondLevel));
  StartListening();
  // Apply follows the shown set's changed flag as the tabs change.
  StatusApply(controls->changed);
  Refresh();
}

void CDevelopParamDialog::StatusApply(bool on) {
  if (on) {
    mApply->Enable();
  } else {
    mApply->Disable();
  }
}

UInt32 CDevelopParamDialog::DoApply() {
  // CheckOK is read before the write runs. After a write returning 0, Apply stays enabled if the
  // set is still changed because its curve could not be mapped.
  const bool confirmed = mConfirmation->CheckOK();
  UInt32 written = 0;
  UInt32 status = ConfirmThenWrite(*mConfirmation, CurrentSet(), [&](UInt32 set) {
    written = set;
    return OnSetDevelopParam(set);
  });
  if (status == 0 && confirmed) {
    if (const SetControls* controls = SetAt(written)) StatusApply(controls->changed);
  }
  return status;
}

UInt32 CDevelopParamDialog::GetTextDataForConf(std::array<Str255, 2>& texts, UInt32& first, UInt32& second) const {
  const UInt32 set = CurrentSet();
  if (set == 0) return kNoSuchSet;
  GetIndString(texts[0], kSetNames, SInt16(set));
  mToneCurve->GetCurrentMenuItemText(texts[1]);
  first = UInt32(std::max<SInt32>(mFirst->GetValue(), 0));
  // Both slider values are given raw, so the second one still carries the offset of 3.
  second = UInt32(std::max<SInt32>(mSecond->GetValue(), 0));
  return 0;
}

void CDevelopParamDialog::ListenToMessage(MessageT message, void*) {
  switch (message) {
    case msg_ToneCurve:
    case msg_FirstLevel:
    case msg_SecondLevel:
      DoPopupMenu();
      break;
    case msg_Tab:
      DoPageController();
      break;
    case msg_Apply:
      DoApply();
      break;
    case msg_Close:
      DoCloseDialog();
      break;
    default:
      break;
  }
}

void CDevelopParamDialog::DoClose() { DoCloseDialog(); }

// Unapplied changes stay until the next opening re-reads the sets.
void CDevelopParamDialog::DoCloseDialog() {
  const bool changed = std::any_of(mSets.begin(), mSets.end(), [](const SetControls& s) { return s.changed; });
  // Refusing to discard keeps the dialog open with its edits.
  if (changed && !ConfirmDiscardChanges()) return;
  Hide();
}

void CDevelopParamConfirmation::FinishCreateSelf() {
  CEditorConfirmation::FinishCreateSelf();
  // Text panes 1000 to 1003 are looked up here without keeping the results; InitializeData looks
  // each one up again.
  for (PaneIDT id = kFirstParamText; id < kFirstParamText + 4; ++id) FindPane<LStaticText>(this, id);
}

UInt32 CDevelopParamConfirmation::InitializeData() {
  if (GetDialog() == nullptr) return kNoSuchSet;
  std::array<Str255, 2> texts{};
  UInt32 first = 0, second = 0;
  if (UInt32 status = GetDialog()->GetTextDataForConf(texts, first, second)) return status;
  FindPane<LStaticText>(this, kFirstParamText)->SetDescriptor(texts[0]);
  FindPane<LStaticText>(this, kFirstParamText + 1)->SetDescriptor(texts[1]);
  Str255 text;
  platform::setPascal(text, std::to_string(first));
  FindPane<LStaticText>(this, kFirstParamText + 2)->SetDescriptor(text);
  // The set name, curve and first level are already shown when an out-of-range second value
  // returns kSecondLevelUnshown.
  if (second < 1 || second > std::size(kSecondLevelTexts)) return kSecondLevelUnshown;
  platform::setPascal(text, kSecondLevelTexts[second - 1]);
  FindPane<LStaticText>(this, kFirstParamText + 3)->SetDescriptor(text);
  return 0;
}

}  // namespace setui::newer
