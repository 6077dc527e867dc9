/*
 * The page that opens the detailed-setting dialogs. It creates all five dialogs, either in the
 * constructor or in InitializeData depending on createsWithPage, and keeps them for the page's
 * lifetime. On each button message it re-reads that dialog's data from the camera, then shows and
 * selects the dialog; a failed read goes to CommunicationError and the dialog stays hidden.
 * Finalize finalizes and deletes all the dialogs.
 */
#include "setui/newer/DetailedViewCtl.h"

#include "LException.h"
#include "UDesktop.h"
#include "setui/newer/ColorMatrixDialog.h"
#include "setui/newer/DevelopParamDialog.h"
#include "setui/newer/JpegQualityDialog.h"
#include "setui/newer/MainDialog.h"
#include "setui/newer/PFnViewCtl.h"
#include "setui/newer/ToneCurveDialog.h"
#include "setui/newer/WhiteBalanceDialog.h"

namespace setui::newer {

CDetailedViewCtl::CDetailedViewCtl(MainDialog* window, bool createsWithPage)
    : LCommander(ThrowIfNil_(window)), mWindow(window), mCreatesWithPage(createsWithPage) {
  if (mCreatesWithPage) CreateDialogs();
}

CDetailedViewCtl::~CDetailedViewCtl() = default;

template <typename Dialog>
Dialog* CDetailedViewCtl::CreateDialog(ResIDT ppob) {
  // A window that is not of the requested dialog type is deleted before err_NilPointer is thrown;
  // a null window throws the same way.
  LWindow* window = LWindow::CreateWindow(ppob, this);
  auto* dialog = dynamic_cast<Dialog*>(window);
  if (dialog == nullptr) {
    delete window;
    Throw_(err_NilPointer);
  }
  return dialog;
}

void CDetailedViewCtl::CreateDialogs() {
  mDevelopParam = CreateDialog<CDevelopParamDialog>(kDevelopParamDialogID);
  mToneCurve = CreateDialog<CToneCurveDialog>(kToneCurveDialogID);
  // The white-balance dialog reads its entries once as it is made; that
  // answer is not looked at (each opening reads them again).
  mWhiteBalance = CreateDialog<CWhiteBalanceDialog>(kWhiteBalanceDialogID);
  // Only in the createsWithPage mode does the white-balance dialog get the main window as it is
  // made.
  if (mCreatesWithPage) mWhiteBalance->SetMainWindowPointer(mWindow);
  mWhiteBalance->InitializeData();
  mJpegQuality = CreateDialog<CJpegQualityDialog>(kJpegQualityDialogID);
  mJpegQuality->SetMainWindowPointer(mWindow);
  mColorMatrix = CreateDialog<CColorMatrixDialog>(kColorMatrixDialogID);
  mColorMatrix->SetMainWindowPointer(mWindow);
}

void CDetailedViewCtl::InitializeData() {
  // The main window becomes the default commander before any dialog is created in this mode.
  LCommander::SetDefaultCommander(mWindow);
  if (!mCreatesWithPage) CreateDialogs();
}

void CDetailedViewCtl::ListenToMessage(MessageT message, void*) {
  switch (message) {
    case msg_DevelopParam:
      DoDevelopParam();
      break;
    case msg_ToneCurve:
      DoUserToneCurve();
      break;
    case msg_WhiteBalance:
      DoCustomWhiteBalance();
      break;
    case msg_JpegQuality:
      DoJpegQuality();
      break;
    case msg_ColorMatrix:
      DoColorMatrix();
      break;
    default:
      break;
  }
}

// The answer is always 0; a failed status has already gone to CommunicationError.
UInt32 CDetailedViewCtl::Open(LWindow* dialog, UInt32 status) {
  if (status != 0) {
    CommunicationError(status);
    return 0;
  }
  dialog->Show();
  UDesktop::SelectDeskWindow(dialog);
  return 0;
}

// The development parameters offer the user tone curves the camera holds,
// so the tone curves are read first.
UInt32 CDetailedViewCtl::DoDevelopParam() {
  // The tone-curve dialog is handed over and read first, so the development dialog can ask which
  // curves are stored.
  mDevelopParam->TransferToneCurveWinPointer(mToneCurve);
  UInt32 status = mToneCurve->InitializeData();
  if (status == 0) status = mDevelopParam->InitializeData();
  return Open(mDevelopParam, status);
}

UInt32 CDetailedViewCtl::DoUserToneCurve() { return Open(mToneCurve, mToneCurve->InitializeData()); }

// setui_r230's dialog asks page 2 about personal function 25 directly;
// setui_w12's asks the main dialog, which it was given as it was made.
UInt32 CDetailedViewCtl::DoCustomWhiteBalance() {
  UInt32 status = mWhiteBalance->InitializeData();
  // The page-2 view is handed over after the read and only when the dialogs were not made with the
  // page.
  if (!mCreatesWithPage) mWhiteBalance->TransferPFViewPointer(mWindow->GetPFnView());
  return Open(mWhiteBalance, status);
}

UInt32 CDetailedViewCtl::DoJpegQuality() { return Open(mJpegQuality, mJpegQuality->InitializeData()); }

UInt32 CDetailedViewCtl::DoColorMatrix() { return Open(mColorMatrix, mColorMatrix->InitializeData()); }

void CDetailedViewCtl::Finalize() {
  // Every dialog is finalized before any is deleted, and null entries are skipped.
  LWindow* dialogs[] = {mDevelopParam, mToneCurve, mWhiteBalance, mJpegQuality, mColorMatrix};
  for (LWindow* dialog : dialogs) {
    if (dialog) dialog->Finalize();
  }
  for (LWindow* dialog : dialogs) delete dialog;
  // The pointers are cleared, so a second Finalize finds nothing to finalize or delete.
  mDevelopParam = nullptr;
  mToneCurve = nullptr;
  mWhiteBalance = nullptr;
  mJpegQuality = nullptr;
  mColorMatrix = nullptr;
}

void CDetailedViewCtl::CommunicationError(UInt32 status) {
  SetResult(status);
  ObeyCommand(cmd_Quit, nullptr);
}

void CDetailedViewCtl::SetResult(UInt32 status) { mWindow->SetResult(status); }

}  // namespace setui::newer
