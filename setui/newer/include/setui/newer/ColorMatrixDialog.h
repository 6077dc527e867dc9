// The newer plug-ins' colour-matrix dialog ('CMDl', PPob 950) and its
// confirmation ('CMCn', PPob 951). The camera offers matrices 1 to 5, fixed,
// and the user matrices 6 and 7, whose colour space and two levels (-2...+2)
// the user sets with three pop-ups; Set shows the new values in the
// confirmation, whose own Set writes the matrix on display. setui_w12 opens
// on matrix 6, setui_r230 on matrix 1.
#pragma once

#include <array>

#include "DriverRecords.h"
#include "setui/newer/EditorConfirmation.h"
#include "setui/newer/EditorDialog.h"

class LPopupButton;
class LPushButton;

namespace setui::newer {

class MainDialog;

inline constexpr ResIDT kColorMatrixDialogID = 950;
inline constexpr ResIDT kColorMatrixConfirmationID = 951;
inline constexpr SInt32 kColorMatrices = 7;
inline constexpr SInt32 kFirstUserMatrix = 6;

class CColorMatrixConfirmation;

class CColorMatrixDialog : public CEditorDialog {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("CMDl");
  static constexpr MessageT msg_Close = FOUR_CHAR_CODE("cloM");
  static constexpr MessageT msg_Set = FOUR_CHAR_CODE("setM");
  static constexpr MessageT msg_Matrix = FOUR_CHAR_CODE("PBcM");
  static constexpr MessageT msg_ColorSpace = FOUR_CHAR_CODE("Col1");
  static constexpr MessageT msg_FirstLevel = FOUR_CHAR_CODE("Col2");
  static constexpr MessageT msg_SecondLevel = FOUR_CHAR_CODE("Col3");

  // `openingMatrix`: the matrix each opening shows.
  CColorMatrixDialog(LStream* stream, RecordDriver driver, SInt32 openingMatrix);

  // Kept for the page; the dialog needs nothing of the main dialog.
  void SetMainWindowPointer(MainDialog* mainWindow) { mMainWindow = mainWindow; }

  // Restores the fixed matrices, reads matrices 6 and 7 and shows the
  // opening matrix: 0, else the status that ended the run.
  UInt32 InitializeData();
  void Finalize() override;

  void ListenToMessage(MessageT message, void* ioParam) override;
  // Close and the window's close command: asks while a user matrix is
  // modified, then hides the dialog (the page keeps it).
  void DoClose() override;

  // Set: the first time shows the confirmation; from the confirmation
  // writes the matrix on display. 0, else the status that ended the run.
  UInt32 DoApply();
  // The confirmation's texts: the matrix's name (STR# 900) and the three
  // pop-ups' items. 99 when no user matrix is on display.
  UInt32 GetTextDataForConf(std::array<Str255, 4>& texts) const;

  // Matrix 6 or 7 (else 99) read from or written to the camera.
  UInt32 OnGetColorMatrix(SInt32 matrix);
  UInt32 OnSetColorMatrix(SInt32 matrix);

  CColorMatrixConfirmation* GetConfirmation() const { return mConfirmation; }

 protected:
  void FinishCreateSelf() override;

 private:
  // A matrix as the pop-ups show it: colour space item 1...2, level items
  // 1...5 (item i is level i - 3).
  struct Choice {
    SInt32 number = 0;
    SInt32 colorSpace = 1;
    SInt32 firstLevel = 3;
    SInt32 secondLevel = 3;
  };

  void InitializeColorMatrixData();
  // The camera's record into the matrix's choice; a record out of range or
  // naming another matrix gives the defaults after the alert.
  void ChangeDataToDialog(SInt32 matrix, const camlink::dsUSER_COLOR_MATRIX& record);
  void ChangeDataToRecord(SInt32 matrix, camlink::dsUSER_COLOR_MATRIX& record);
  void DoPageController();
  void DoPopupMenu();
  void DoCloseDialog();
  void Status_PopupMenu(bool on);
  void Status_Apply(bool on);
  SInt32 CurrentMatrix() const;
  Choice* ChoiceOf(SInt32 matrix);
  bool* ModifiedOf(SInt32 matrix);

  SInt32 mOpeningMatrix;
  MainDialog* mMainWindow = nullptr;
  std::array<Choice, kColorMatrices> mChoices{};
  std::array<bool, 2> mModified{};
  CColorMatrixConfirmation* mConfirmation = nullptr;  // a sub-commander

  LPopupButton* mMatrix = nullptr;
  std::array<LPopupButton*, 3> mPopups{};
  LPushButton* mSet = nullptr;
};

class CColorMatrixConfirmation : public CEditorConfirmation<CColorMatrixDialog> {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("CMCn");

  explicit CColorMatrixConfirmation(LStream* stream) : CEditorConfirmation(stream) {}

  // The dialog's four texts into static texts 1000 to 1003: the dialog's
  // status.
  UInt32 InitializeData() override;

 protected:
  void FinishCreateSelf() override;
};

}  // namespace setui::newer
