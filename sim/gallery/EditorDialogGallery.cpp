/*
 * Takes pictures of three settings dialogs for the gallery: JPEG quality, colour matrix and
 * develop parameters. For each, a creator is registered under the dialog's class ID that hands the
 * dialog a sample camera. The dialog is then built from its resource, read from that camera,
 * shown, and run until hidden or, headless, for 20 passes. A last picture shows the colour matrix
 * dialog with its confirmation raised by Set. The confirmation classes are registered because
 * those dialogs show them.
 */
#include "EditorDialogGallery.h"

#include "GalleryShot.h"
#include "StDialogHandler.h"
#include "URegistrar.h"
#include "setui/newer/ColorMatrixDialog.h"
#include "setui/newer/DevelopParamDialog.h"
#include "setui/newer/JpegQualityDialog.h"

namespace gallery {
namespace {

// A camera that answers every read by filling the record as `fill` does
// and takes every write.
template <typename Record, typename Fill>
setui::RecordDriver SampleCamera(Fill fill) {
  // The read callable fills the record only when the asked size matches Record, and returns 0x21
  // otherwise.
  return {[fill](UInt32 size, void* record) -> UInt32 {
            if (size != sizeof(Record)) return 0x21;
            fill(*static_cast<Record*>(record));
            return 0;
          },
          [](UInt32, void*) -> UInt32 { return 0; }, [](UInt32) {}};
}

// Shows the dialog of `ppob` once `initialize` has read the camera; its
// Close button hides it, and headless the picture is taken on the first
// passes.
template <typename Dialog, typename Initialize>
void showDialog(const std::filesystem::path& out, bool x11, const char* name, ResIDT ppob, Initialize initialize) {
  Shot shot(out, x11, name);
  StDialogHandler handler(ppob, nullptr);
  // dynamic_cast yields null when the resource builds some other class, and the function then
  // shows nothing.
  auto* dialog = dynamic_cast<Dialog*>(handler.GetDialog());
  if (dialog == nullptr) return;
  initialize(*dialog);
  dialog->Show();
  // With x11 the loop runs until Close hides the dialog; headless it stops after at most 20
  // passes.
  for (int pass = 0; dialog->IsVisible() && (x11 || pass < 20); ++pass) handler.DoDialog();
}

}  // namespace

void showEditorDialogs(const std::filesystem::path& out, bool x11) {
  using setui::newer::CJpegQualityDialog;
  // The creator is registered before showDialog so that the dialog the handler builds from the
  // resource gets this sample camera.
  URegistrar::RegisterClass(CJpegQualityDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CJpegQualityDialog(stream, SampleCamera<camlink::dsJPEG_QUALITY>([](camlink::dsJPEG_QUALITY& levels) {
                                    levels = {{10, 7, 5, 2}};
                                  }));
  });
  showDialog<CJpegQualityDialog>(out, x11, "setui-jpeg-quality-dialog", setui::newer::kJpegQualityDialogID,
                                 [](CJpegQualityDialog& dialog) { dialog.InitializeData(); });

  using setui::newer::CColorMatrixDialog;
  URegistrar::RegisterClass(CColorMatrixDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CColorMatrixDialog(stream,
                                  SampleCamera<camlink::dsUSER_COLOR_MATRIX>([](camlink::dsUSER_COLOR_MATRIX& matrix) {
                                    // The matrix number the dialog asked for is kept, and the
                                    // other fields get fixed sample values.
                                    matrix = {matrix.matrixNumber, 2, 1, -1};
                                  }),
                                  6);
  });
  RegisterClass_(setui::newer::CColorMatrixConfirmation);
  showDialog<CColorMatrixDialog>(out, x11, "setui-color-matrix-dialog", setui::newer::kColorMatrixDialogID,
                                 [](CColorMatrixDialog& dialog) { dialog.InitializeData(); });
  using setui::newer::CDevelopParamDialog;
  URegistrar::RegisterClass(CDevelopParamDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CDevelopParamDialog(stream,
                                   SampleCamera<camlink::tagDS_DEVELOP_R230>([](camlink::tagDS_DEVELOP_R230& set) {
                                     // Fields are derived from the set number, so each set shows
                                     // differently: set 0 reads {0, 1, 0, 1, {}, 1} and set 1
                                     // reads {1, 1, 0, 2, {}, 0}.
                                     set = {set.setNumber, 1, 0, set.setNumber + 1, {}, 1 - set.setNumber};
                                   }));
  });
  RegisterClass_(setui::newer::CDevelopParamConfirmation);
  showDialog<CDevelopParamDialog>(out, x11, "setui-develop-param-dialog", setui::newer::kDevelopParamDialogID,
                                  [](CDevelopParamDialog& dialog) { dialog.InitializeData(); });

  // The colour matrix's confirmation over the dialog after Set.
  Shot shot(out, x11, "setui-color-matrix-confirmation");
  // The colour matrix creator registered above is still in force, so this dialog gets the same
  // sample camera.
  StDialogHandler handler(setui::newer::kColorMatrixDialogID, nullptr);
  auto* dialog = dynamic_cast<CColorMatrixDialog*>(handler.GetDialog());
  if (dialog == nullptr) return;
  dialog->InitializeData();
  dialog->Show();
  // Sending msg_Set as a button would raises the confirmation, and the loop then runs while the
  // confirmation stays visible.
  dialog->ListenToMessage(CColorMatrixDialog::msg_Set, nullptr);
  for (int pass = 0; dialog->GetConfirmation()->IsVisible() && (x11 || pass < 20); ++pass) handler.DoDialog();
}

}  // namespace gallery
