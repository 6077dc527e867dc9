/*
 * Edits the camera's JPEG quality levels with one slider per image size: large, middle 1, middle 2
 * and small. InitializeData reads the record into mLevels and sets the sliders. A slider message
 * updates mLevels, the size's icon and the changed flag, and Apply writes mLevels back through the
 * driver. The changed flag lives in the main window's flags when mMainWindow is set and in
 * mChanged otherwise, and the Apply button follows that flag.
 */
#include "setui/newer/JpegQualityDialog.h"

#include <algorithm>

#include "LIconControl.h"
#include "LPushButton.h"
#include "LSlider.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"
#include "setui/newer/MainDialog.h"
#include "setui/newer/SettingUIFlag.h"

namespace setui::newer {
namespace {

constexpr UInt32 kJpegRecordSize = sizeof(camlink::dsJPEG_QUALITY);
constexpr UInt32 kJpegInvalid = 96;
constexpr UInt16 kMinJpegLevel = 1;
constexpr UInt16 kMaxJpegLevel = 10;
// The level the sliders take when the camera's are out of range.
constexpr UInt16 kFallbackJpegLevel = 8;
// Levels from this one up show the fine icon.
constexpr SInt32 kFineFrom = 6;

// Holds one size's slider, its fine and normal icon panes, and the message its slider broadcasts;
// entry i serves size i + 1.
struct SizePanes {
  PaneIDT slider, fine, normal;
  MessageT message;
};
constexpr SizePanes kSizePanes[kJpegSizes] = {
    {FOUR_CHAR_CODE("LQSl"), FOUR_CHAR_CODE("LIco"), FOUR_CHAR_CODE("LIcN"), CJpegQualityDialog::msg_Large},
    {FOUR_CHAR_CODE("M1Sl"), FOUR_CHAR_CODE("M1Ic"), FOUR_CHAR_CODE("M1IN"), CJpegQualityDialog::msg_Middle1},
    {FOUR_CHAR_CODE("M2Sl"), FOUR_CHAR_CODE("M2Ic"), FOUR_CHAR_CODE("M2IN"), CJpegQualityDialog::msg_Middle2},
    {FOUR_CHAR_CODE("SQSl"), FOUR_CHAR_CODE("SIco"), FOUR_CHAR_CODE("SIcN"), CJpegQualityDialog::msg_Small},
};

// The engraved frame around a size's icons, in window coordinates.
constexpr SInt16 kBoxLeft = 67;
constexpr SInt16 kBoxRight = 117;
// Gives one top per size, in kSizePanes order, 46 pixels apart.
constexpr SInt16 kBoxTop[kJpegSizes] = {16, 62, 108, 154};
constexpr SInt16 kBoxHeight = 40;

constexpr RGBColor kBoxShadow = {0, 0, 0};
constexpr RGBColor kBoxLight = {0xFFFF, 0xFFFF, 0xFFFF};

}  // namespace

CJpegQualityDialog::CJpegQualityDialog(LStream* stream, RecordDriver driver)
    : CEditorDialog(stream, std::move(driver)) {}

void CJpegQualityDialog::FinishCreateSelf() {
  CEditorDialog::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  for (UInt16 i = 0; i < kJpegSizes; ++i) {
    mSizes[i] = {FindPane<LSlider>(this, kSizePanes[i].slider), FindPane<LIconControl>(this, kSizePanes[i].fine),
                 FindPane<LIconControl>(this, kSizePanes[i].normal)};
  }
  mApply = FindPane<LPushButton>(this, FOUR_CHAR_CODE("setB"));
  FindPane<LPushButton>(this, FOUR_CHAR_CODE("cloB"));
}

UInt32 CJpegQualityDialog::InitializeData() {
  UInt32 status = OnGetJpegQuality();
  // After a read failure the error is reported, but the sliders are still set from whatever
  // mLevels holds.
  if (status != 0) CommunicationError(status);
  // Listening stops while the sliders are set, so their value messages do not reach DoSlider and
  // mark the levels as changed.
  StopListening();
  for (UInt16 i = 0; i < kJpegSizes; ++i) mSizes[i].slider->SetValue(mLevels[i]);
  StartListening();
  StatusApply();
  return status;
}

UInt32 CJpegQualityDialog::OnGetJpegQuality() {
  camlink::dsJPEG_QUALITY record{};
  UInt32 status = GetRecord(kJpegRecordSize, &record);
  if (status == 0) {
    ChangeData(Direction::ToDialog, record);
    // Icons follow mLevels after ChangeData, so out-of-range camera levels show the fallback's
    // icon; 8 is at least kFineFrom 6, so that icon is the fine one.
    for (UInt16 i = 0; i < kJpegSizes; ++i) ChangeIcon(UInt16(i + 1), mLevels[i]);
  }
  return status;
}

UInt32 CJpegQualityDialog::OnSetJpegQuality() {
  camlink::dsJPEG_QUALITY record{};
  ChangeData(Direction::ToRecord, record);
  return SetRecord(kJpegRecordSize, &record);
}

UInt32 CJpegQualityDialog::CheckParam(const camlink::dsJPEG_QUALITY& record) {
  bool valid = std::all_of(std::begin(record.quality), std::end(record.quality),
                           [](UInt16 level) { return level >= kMinJpegLevel && level <= kMaxJpegLevel; });
  // Every entry must lie in 1...10; a single 0 or 11 makes the whole record invalid.
  return valid ? 0 : kJpegInvalid;
}

void CJpegQualityDialog::ChangeData(Direction direction, camlink::dsJPEG_QUALITY& record) {
  if (direction == Direction::ToDialog) {
    if (CheckParam(record) == 0) {
      std::copy(std::begin(record.quality), std::end(record.quality), mLevels.begin());
    } else {
      ShowInvalidParameter();
      // Every level falls back to 8, not only the bad ones.
      mLevels.fill(kFallbackJpegLevel);
    }
    return;
  }
  std::copy(mLevels.begin(), mLevels.end(), std::begin(record.quality));
  if (CheckParam(record) != 0) {
    ShowInvalidParameter();
    std::fill(std::begin(record.quality), std::end(record.quality), kFallbackJpegLevel);
  }
}

void CJpegQualityDialog::ChangeIcon(UInt16 size, SInt32 level) {
  if (size < 1 || size > kJpegSizes) return;
  const SizeControls& controls = mSizes[size - 1];
  // Level 6 and up shows the fine icon and 1 to 5 the normal one, so a slider moved from 6 to 5
  // hides fine and shows normal.
  LIconControl* shown = level >= kFineFrom ? controls.fine : controls.normal;
  LIconControl* hidden = level >= kFineFrom ? controls.normal : controls.fine;
  hidden->Hide();
  shown->Show();
  shown->Draw(nullptr);
}

void CJpegQualityDialog::DoSlider(UInt16 size, SInt32 value) {
  if (size < 1 || size > kJpegSizes) return;
  ChangeIcon(size, value);
  // The value is clamped to UInt16 range here; the 1...10 check waits for CheckParam when the
  // levels are applied.
  mLevels[size - 1] = UInt16(std::clamp<SInt32>(value, 0, 0xFFFF));
  SetChanged(true);
  StatusApply();
}

void CJpegQualityDialog::DoApply() {
  if (UInt32 status = OnSetJpegQuality()) {
    CommunicationError(status);
    return;
  }
  SetChanged(false);
  StatusApply();
}

void CJpegQualityDialog::DoClose() {
  // Closing with unsaved changes asks first; declining leaves the dialog open and the flag still
  // set.
  if (Changed() && !ConfirmDiscardChanges()) return;
  SetChanged(false);
  StatusApply();
  Hide();
}

bool CJpegQualityDialog::Changed() const {
  // With a main window, the flag is kept among that window's change flags under kJpegQualityFlag
  // instead of in mChanged.
  return mMainWindow ? mMainWindow->GetFlag(kJpegQualityFlag) != 0 : mChanged;
}

void CJpegQualityDialog::SetChanged(bool changed) {
  if (mMainWindow) {
    mMainWindow->SetFlag(kJpegQualityFlag, changed ? 1 : 0);
  } else {
    mChanged = changed;
  }
}

void CJpegQualityDialog::StatusApply() {
  if (Changed()) {
    mApply->Enable();
  } else {
    mApply->Disable();
  }
}

void CJpegQualityDialog::ListenToMessage(MessageT message, void* ioParam) {
  for (UInt16 i = 0; i < kJpegSizes; ++i) {
    if (message == kSizePanes[i].message) {
      // A slider's message carries its new value as an SInt32 behind ioParam, and message i
      // belongs to size i + 1.
      if (ioParam != nullptr) DoSlider(UInt16(i + 1), *static_cast<const SInt32*>(ioParam));
      return;
    }
  }
  if (message == msg_Apply) {
    DoApply();
  } else if (message == msg_Close) {
    DoClose();
  }
}

void CJpegQualityDialog::DrawSelf() {
  CEditorDialog::DrawSelf();
  // The engraved boxes are drawn after the dialog's own content, so they lie on top of it.
  for (UInt16 size = 1; size <= kJpegSizes; ++size) LineBox(size);
}

void CJpegQualityDialog::LineBox(UInt16 size) {
  if (size < 1 || size > kJpegSizes) return;
  const SInt16 top = kBoxTop[size - 1];
  const SInt16 bottom = SInt16(top + kBoxHeight);
  // The top and left edges are drawn black and the bottom and right white, which gives each box
  // its engraved look.
  RGBForeColor(&kBoxShadow);
  MoveTo(kBoxLeft, bottom);
  LineTo(kBoxLeft, top);
  LineTo(kBoxRight, top);
  RGBForeColor(&kBoxLight);
  LineTo(kBoxRight, bottom);
  LineTo(kBoxLeft, bottom);
}

}  // namespace setui::newer
