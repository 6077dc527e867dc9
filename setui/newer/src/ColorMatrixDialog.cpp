/*
 * A dialog for the camera's colour matrices. A matrix popup picks a matrix, and three popups show
 * its colour space and its two levels. mChoices holds popup items for every matrix. Matrices 1 to
 * 5 are fixed and read-only; the two user matrices, kFirstUserMatrix and the next one, are read
 * from camera records and can be edited and written back. Levels are stored as popup items shifted
 * by kLevelOffset. mModified tracks unapplied edits per user matrix, and the owned confirmation
 * window fetches its texts through GetTextDataForConf before a write.
 */
#include "setui/newer/ColorMatrixDialog.h"

#include <algorithm>

#include "LPopupButton.h"
#include "LPushButton.h"
#include "LStaticText.h"
#include "Resources.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"

namespace setui::newer {
namespace {

constexpr UInt32 kMatrixRecordSize = sizeof(camlink::dsUSER_COLOR_MATRIX);
constexpr UInt32 kNoUserMatrix = 99;
constexpr ResIDT kUserMatrixNames = 900;
constexpr SInt32 kLevelOffset = 3;  // level item i stands for level i - 3
constexpr SInt32 kColorSpaces = 2;
constexpr SInt32 kLevelItems = 5;
constexpr PaneIDT kFirstConfirmationText = 1000;

// The fixed matrices 1 to 5: colour space, first level, second level.
constexpr SInt32 kFixedMatrices[5][3] = {{1, 0, 0}, {1, 0, -2}, {1, 2, 0}, {2, 0, 0}, {1, -2, 0}};

// Only these two matrices have camera records and modified flags.
bool IsUserMatrix(SInt32 matrix) { return matrix == kFirstUserMatrix || matrix == kFirstUserMatrix + 1; }

}  // namespace

CColorMatrixDialog::CColorMatrixDialog(LStream* stream, RecordDriver driver, SInt32 openingMatrix)
    : CEditorDialog(stream, std::move(driver)), mOpeningMatrix(openingMatrix) {}

void CColorMatrixDialog::FinishCreateSelf() {
  CEditorDialog::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  mMatrix = FindPane<LPopupButton>(this, FOUR_CHAR_CODE("PBct"));
  mMatrix->AddListener(this);
  mPopups = {FindPane<LPopupButton>(this, msg_ColorSpace), FindPane<LPopupButton>(this, msg_FirstLevel),
             FindPane<LPopupButton>(this, msg_SecondLevel)};
  mSet = FindPane<LPushButton>(this, FOUR_CHAR_CODE("setB"));
  // The dialog owns the confirmation window and deletes it in Finalize.
  mConfirmation = CreateConfirmation<CColorMatrixConfirmation>(kColorMatrixConfirmationID);
  mConfirmation->StartUp(this);
}

void CColorMatrixDialog::Finalize() {
  delete mConfirmation;
  mConfirmation = nullptr;
  CEditorDialog::Finalize();
}

UInt32 CColorMatrixDialog::InitializeData() {
  InitializeColorMatrixData();
  UInt32 status = 0;
  // The user matrices are read in order, and the first failure stops the loop after
  // CommunicationError. Any matrix number in the range that is not a user matrix answers
  // kNoUserMatrix and ends the loop the same way.
  for (SInt32 matrix = kFirstUserMatrix; matrix <= kColorMatrices && status == 0; ++matrix) {
    status = OnGetColorMatrix(matrix);
    if (status != 0) CommunicationError(status);
  }
  // Unapplied edits from an earlier opening are dropped once the records have been read again.
  mModified = {};
  // Listening is paused so that setting the popup sends no message; DoPageController is called
  // directly instead.
  StopListening();
  mMatrix->SetValue(mOpeningMatrix);
  StartListening();
  DoPageController();
  return status;
}

void CColorMatrixDialog::InitializeColorMatrixData() {
  for (SInt32 i = 0; i < 5; ++i) {
    const auto& fixed = kFixedMatrices[i];
    // For example, fixed entry 1, {1, 0, -2}, becomes matrix 2 with colour space 1, first item 3
    // and second item 1.
    mChoices[i] = {i + 1, fixed[0], fixed[1] + kLevelOffset, fixed[2] + kLevelOffset};
  }
}

CColorMatrixDialog::Choice* CColorMatrixDialog::ChoiceOf(SInt32 matrix) {
  // Matrices outside 1 to kColorMatrices have no choice, and callers return early on null.
  return matrix >= 1 && matrix <= kColorMatrices ? &mChoices[matrix - 1] : nullptr;
}

bool* CColorMatrixDialog::ModifiedOf(SInt32 matrix) {
  return IsUserMatrix(matrix) ? &mModified[matrix - kFirstUserMatrix] : nullptr;
}

SInt32 CColorMatrixDialog::CurrentMatrix() const { return mMatrix->GetValue(); }

UInt32 CColorMatrixDialog::OnGetColorMatrix(SInt32 matrix) {
  // Fixed matrices have no camera record, so nothing is read or written for them.
  if (!IsUserMatrix(matrix)) return kNoUserMatrix;
  camlink::dsUSER_COLOR_MATRIX record{};
  record.matrixNumber = matrix;
  UInt32 status = GetRecord(kMatrixRecordSize, &record);
  if (status == 0) ChangeDataToDialog(matrix, record);
  return status;
}

UInt32 CColorMatrixDialog::OnSetColorMatrix(SInt32 matrix) {
  if (!IsUserMatrix(matrix)) return kNoUserMatrix;
  camlink::dsUSER_COLOR_MATRIX record{};
  record.matrixNumber = matrix;
  ChangeDataToRecord(matrix, record);
  return SetRecord(kMatrixRecordSize, &record);
}

// Each record is judged by its own fields only.
void CColorMatrixDialog::ChangeDataToDialog(SInt32 matrix, const camlink::dsUSER_COLOR_MATRIX& record) {
  Choice* choice = ChoiceOf(matrix);
  if (choice == nullptr) return;
  // With kLevelOffset 3 and five items, a valid record level runs from -2 to +2.
  auto isLevel = [](SInt32 level) { return level >= 1 - kLevelOffset && level <= kLevelItems - kLevelOffset; };
  const bool valid = record.matrixNumber == matrix && record.colorSpace >= 1 && record.colorSpace <= kColorSpaces &&
                     isLevel(record.firstLevel) && isLevel(record.secondLevel);
  if (!valid) {
    // A record that does not echo its matrix number, or that holds any field out of range, is
    // replaced as a whole by colour space 1 with both levels at 0.
    ShowInvalidParameter();
    *choice = {matrix, 1, kLevelOffset, kLevelOffset};
    return;
  }
  *choice = {matrix, record.colorSpace, record.firstLevel + kLevelOffset, record.secondLevel + kLevelOffset};
}

void CColorMatrixDialog::ChangeDataToRecord(SInt32 matrix, camlink::dsUSER_COLOR_MATRIX& record) {
  const Choice* choice = ChoiceOf(matrix);
  // A popup item is valid from 1 to 5. An invalid choice still sends a record, with colour space 1
  // and both levels at 0.
  auto isLevelItem = [](SInt32 item) { return item >= 1 && item <= kLevelItems; };
  const bool valid = choice != nullptr && choice->colorSpace >= 1 && choice->colorSpace <= kColorSpaces &&
                     isLevelItem(choice->firstLevel) && isLevelItem(choice->secondLevel);
  if (!valid) {
    ShowInvalidParameter();
    record.colorSpace = 1;
    record.firstLevel = record.secondLevel = 0;
    return;
  }
  record.colorSpace = choice->colorSpace;
  // For example, item 5 is sent as level +2 and item 1 as level -2.
  record.firstLevel = choice->firstLevel - kLevelOffset;
  record.secondLevel = choice->secondLevel - kLevelOffset;
}

void CColorMatrixDialog::DoPageController() {
  const SInt32 matrix = CurrentMatrix();
  const Choice* choice = ChoiceOf(matrix);
  if (choice == nullptr) return;
  StopListening();
  // Listening is paused so that moving the popups does not mark the matrix as modified.
  mPopups[0]->SetValue(choice->colorSpace);
  mPopups[1]->SetValue(choice->firstLevel);
  mPopups[2]->SetValue(choice->secondLevel);
  StartListening();
  const bool* modified = ModifiedOf(matrix);
  // The popups are enabled only for the user matrices. Apply is enabled only when the shown user
  // matrix has unapplied edits.
  Status_PopupMenu(modified != nullptr);
  Status_Apply(modified != nullptr && *modified);
}

void CColorMatrixDialog::DoPopupMenu() {
  const SInt32 matrix = CurrentMatrix();
  Choice* choice = ChoiceOf(matrix);
  if (choice == nullptr) return;
  *choice = {matrix, mPopups[0]->GetValue(), mPopups[1]->GetValue(), mPopups[2]->GetValue()};
  // Edits to a fixed matrix would change only its in-memory choice; no flag is set for it.
  if (bool* modified = ModifiedOf(matrix)) *modified = true;
  Status_Apply(true);
}

void CColorMatrixDialog::Status_PopupMenu(bool on) {
  for (LPopupButton* popup : mPopups) {
    if (on) {
      popup->Enable();
    } else {
      popup->Disable();
    }
  }
}

void CColorMatrixDialog::Status_Apply(bool on) {
  if (on) {
    mSet->Enable();
  } else {
    mSet->Disable();
  }
}

UInt32 CColorMatrixDialog::DoApply() {
  // CheckOK is read before the write runs. The modified flag is cleared only when it was true and
  // the write returned 0.
  const bool confirmed = mConfirmation->CheckOK();
  SInt32 written = 0;
  UInt32 status = ConfirmThenWrite(*mConfirmation, UInt32(CurrentMatrix()), [&](UInt32 matrix) {
    // The matrix actually written is captured so that the right flag is cleared. If the callback
    // never runs, written stays 0 and ModifiedOf finds no flag.
    written = SInt32(matrix);
    return OnSetColorMatrix(written);
  });
  if (status == 0 && confirmed) {
    if (bool* modified = ModifiedOf(written)) *modified = false;
    Status_Apply(false);
  }
  return status;
}

UInt32 CColorMatrixDialog::GetTextDataForConf(std::array<Str255, 4>& texts) const {
  const SInt32 matrix = CurrentMatrix();
  if (!IsUserMatrix(matrix)) return kNoUserMatrix;
  // Name 1 of kUserMatrixNames belongs to the first user matrix.
  GetIndString(texts[0], kUserMatrixNames, SInt16(matrix - kFirstUserMatrix + 1));
  // Texts 1 to 3 are the current items of the colour-space, first-level and second-level popups.
  for (std::size_t i = 0; i < mPopups.size(); ++i) mPopups[i]->GetCurrentMenuItemText(texts[i + 1]);
  return 0;
}

void CColorMatrixDialog::ListenToMessage(MessageT message, void*) {
  switch (message) {
    case msg_Close:
      DoCloseDialog();
      break;
    case msg_Set:
      DoApply();
      break;
    case msg_Matrix:
      DoPageController();
      break;
    case msg_ColorSpace:
    case msg_FirstLevel:
    case msg_SecondLevel:
      DoPopupMenu();
      break;
    default:
      break;
  }
}

void CColorMatrixDialog::DoClose() { DoCloseDialog(); }

// The modified flags stay until the next opening re-reads the matrices.
void CColorMatrixDialog::DoCloseDialog() {
  const bool modified = std::any_of(mModified.begin(), mModified.end(), [](bool m) { return m; });
  // Refusing to discard keeps the dialog open with its edits.
  if (modified && !ConfirmDiscardChanges()) return;
  Status_Apply(false);
  Hide();
}

void CColorMatrixConfirmation::FinishCreateSelf() {
  CEditorConfirmation::FinishCreateSelf();
  // Text panes 1000 to 1003 are looked up here without keeping the results; InitializeData looks
  // each one up again.
  for (PaneIDT id = kFirstConfirmationText; id < kFirstConfirmationText + 4; ++id) FindPane<LStaticText>(this, id);
}

UInt32 CColorMatrixConfirmation::InitializeData() {
  if (GetDialog() == nullptr) return kNoUserMatrix;
  std::array<Str255, 4> texts{};
  // Any status from the dialog stops here, before any pane changes.
  if (UInt32 status = GetDialog()->GetTextDataForConf(texts)) return status;
  for (PaneIDT i = 0; i < 4; ++i) {
    FindPane<LStaticText>(this, kFirstConfirmationText + i)->SetDescriptor(texts[i]);
  }
  return 0;
}

}  // namespace setui::newer
