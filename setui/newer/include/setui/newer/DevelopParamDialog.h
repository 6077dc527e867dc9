// The newer plug-ins' development-parameter dialog ('DPrm', PPob 700) and
// its confirmation ('Conf', PPob 701). The camera keeps three parameter
// sets, one per tab: a tone curve (the standard one or a user tone curve the
// camera holds) and two levels on sliders ('ShSl' 0...5, 'CoSl' 1...5 for
// -2...+2). Apply shows the set on the current tab in the confirmation,
// whose Set writes it.
#pragma once

#include <array>

#include "DriverRecords.h"
#include "setui/newer/EditorConfirmation.h"
#include "setui/newer/EditorDialog.h"

class LPopupButton;
class LPushButton;
class LSlider;
class LTabsControl;

namespace setui::newer {

class CToneCurveDialog;
class CDevelopParamConfirmation;

inline constexpr ResIDT kDevelopParamDialogID = 700;
inline constexpr ResIDT kDevelopParamConfirmationID = 701;
inline constexpr UInt32 kDevelopParamSets = 3;

class CDevelopParamDialog : public CEditorDialog {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("DPrm");
  static constexpr MessageT msg_ToneCurve = FOUR_CHAR_CODE("tncM");
  static constexpr MessageT msg_FirstLevel = FOUR_CHAR_CODE("ShSM");
  static constexpr MessageT msg_SecondLevel = FOUR_CHAR_CODE("CoSM");
  static constexpr MessageT msg_Tab = FOUR_CHAR_CODE("tabM");
  static constexpr MessageT msg_Apply = FOUR_CHAR_CODE("setM");
  static constexpr MessageT msg_Close = FOUR_CHAR_CODE("cloM");

  CDevelopParamDialog(LStream* stream, RecordDriver driver);

  // The tone-curve dialog, which knows the user tone curves the camera
  // holds (CheckToneCurveData); without it there are none.
  void TransferToneCurveWinPointer(const CToneCurveDialog* toneCurves) { mToneCurves = toneCurves; }

  // Reads the three sets and shows set 1: 0, else the status that ended
  // the run.
  UInt32 InitializeData();
  void Finalize() override;

  void ListenToMessage(MessageT message, void* ioParam) override;
  // Close and the window's close command: asks while a set is changed,
  // then hides the dialog (the page keeps it).
  void DoClose() override;

  // Apply: the first time shows the confirmation; from the confirmation
  // writes the set on the current tab. 0, else the status that ended the
  // run.
  UInt32 DoApply();
  // The confirmation's values: the set's name (STR# 901), the tone curve's
  // menu text and the two slider values; 99 when no set is on the tab.
  UInt32 GetTextDataForConf(std::array<Str255, 2>& texts, UInt32& first, UInt32& second) const;

  // Set 1...3 (else 99) read from or written to the camera; a written set
  // is no longer changed. A set whose tone-curve item names no stored curve
  // shows the invalid-parameter alert and is not written (0).
  UInt32 OnGetDevelopParam(UInt32 set);
  UInt32 OnSetDevelopParam(UInt32 set);

  CDevelopParamConfirmation* GetConfirmation() const { return mConfirmation; }

 protected:
  void FinishCreateSelf() override;

 private:
  // A set as the controls show it.
  struct SetControls {
    UInt32 toneCurveItem = 1;
    UInt32 firstLevel = 0;
    UInt32 secondLevel = 3;
    bool changed = false;
    // The set as last read: the bytes the dialog does not edit go back as
    // the camera gave them.
    camlink::tagDS_DEVELOP_R230 record{};
  };

  void ChangeToneCurveItems();
  void ChangeDataToDialog(UInt32 set, const camlink::tagDS_DEVELOP_R230& record);
  bool ChangeDataToRecord(UInt32 set, camlink::tagDS_DEVELOP_R230& record);
  void DoPopupMenu();
  void DoPageController();
  void DoCloseDialog();
  void StatusApply(bool on);
  UInt32 CurrentSet() const;
  SetControls* SetAt(UInt32 set);
  // Whether user curve k (1...3) is stored, and how many of curves 1...k are.
  bool Stored(UInt32 curve) const { return (mUserCurves >> (curve - 1)) & 1u; }
  UInt32 StoredUpTo(UInt32 curve) const;

  const CToneCurveDialog* mToneCurves = nullptr;
  UInt32 mUserCurves = 0;
  std::array<SetControls, kDevelopParamSets> mSets{};
  CDevelopParamConfirmation* mConfirmation = nullptr;  // a sub-commander

  LTabsControl* mTabs = nullptr;
  LPopupButton* mToneCurve = nullptr;
  LSlider* mFirst = nullptr;
  LSlider* mSecond = nullptr;
  LPushButton* mApply = nullptr;
};

class CDevelopParamConfirmation : public CEditorConfirmation<CDevelopParamDialog> {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("Conf");

  explicit CDevelopParamConfirmation(LStream* stream) : CEditorConfirmation(stream) {}

  // The set's name and tone curve (static texts 1000, 1001), the first
  // level (1002, as a number) and the second (1003, "-2" to "+2"): the
  // dialog's status, 2 for a second level the slider cannot show.
  UInt32 InitializeData() override;

 protected:
  void FinishCreateSelf() override;
};

}  // namespace setui::newer
