// Page 3 of the newer main dialog, the detailed settings (setui_w12's
// CDetailedViewCtl, setui_r230's CR230DetailedViewCtl): five buttons, each
// opening an editor dialog after reading its data from the camera. The page
// creates the dialogs once per run (setui_w12 with the page, while the main
// dialog is read; setui_r230 in InitializeData) as its sub-commanders, so a
// quit they obey reaches the application through the page, and they go with
// the page at the latest; Finalize finalizes and deletes them.
#pragma once

#include "LCommander.h"
#include "LListener.h"

class LWindow;

namespace setui::newer {

class MainDialog;
class CColorMatrixDialog;
class CDevelopParamDialog;
class CJpegQualityDialog;
class CToneCurveDialog;
class CWhiteBalanceDialog;

class CDetailedViewCtl : public LListener, public LCommander {
 public:
  static constexpr MessageT msg_DevelopParam = FOUR_CHAR_CODE("Bdev");
  static constexpr MessageT msg_ToneCurve = FOUR_CHAR_CODE("Btcd");
  static constexpr MessageT msg_WhiteBalance = FOUR_CHAR_CODE("Bwbd");
  static constexpr MessageT msg_JpegQuality = FOUR_CHAR_CODE("Bjpg");
  static constexpr MessageT msg_ColorMatrix = FOUR_CHAR_CODE("Bcmd");

  // `createsWithPage`: setui_w12 creates the dialogs here; a missing or
  // mistyped dialog resource throws 'nilP'.
  CDetailedViewCtl(MainDialog* window, bool createsWithPage);
  ~CDetailedViewCtl() override;

  // Makes the main dialog the default commander again (setui_r230 creates
  // its dialogs then).
  void InitializeData();
  void ListenToMessage(MessageT message, void* ioParam) override;
  // Finalizes and deletes the dialogs.
  void Finalize();

  // Each reads the dialog's data and shows it; a failed read ends the run
  // and the dialog stays hidden. They answer 0.
  UInt32 DoDevelopParam();
  UInt32 DoUserToneCurve();
  UInt32 DoCustomWhiteBalance();
  UInt32 DoJpegQuality();
  UInt32 DoColorMatrix();

  // The dialogs; NULL before they are created and after Finalize.
  CDevelopParamDialog* DPDlgPointer() const { return mDevelopParam; }
  CToneCurveDialog* TCDlgPointer() const { return mToneCurve; }
  CWhiteBalanceDialog* WBDlgPointer() const { return mWhiteBalance; }
  CJpegQualityDialog* JQDlgPointer() const { return mJpegQuality; }
  CColorMatrixDialog* CMDlgPointer() const { return mColorMatrix; }

  void CommunicationError(UInt32 status);
  void SetResult(UInt32 status);

 private:
  void CreateDialogs();
  template <typename Dialog>
  Dialog* CreateDialog(ResIDT ppob);
  // Shows the dialog after a read that answered 0; otherwise ends the run.
  UInt32 Open(LWindow* dialog, UInt32 status);

  MainDialog* mWindow;
  bool mCreatesWithPage;
  // In the order they are created, finalized and deleted.
  CDevelopParamDialog* mDevelopParam = nullptr;
  CToneCurveDialog* mToneCurve = nullptr;
  CWhiteBalanceDialog* mWhiteBalance = nullptr;
  CJpegQualityDialog* mJpegQuality = nullptr;
  CColorMatrixDialog* mColorMatrix = nullptr;
};

}  // namespace setui::newer
