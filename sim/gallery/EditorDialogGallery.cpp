#include "EditorDialogGallery.h"

#include "GalleryShot.h"
#include "StDialogHandler.h"
#include "URegistrar.h"
#include "setui/common/NewerJpegQualityDialog.h"

namespace gallery {
namespace {

// A camera that answers every read with `sample` and takes every write.
template <typename Record>
setui::newer::RecordDriver SampleCamera(Record sample) {
  return {[sample](UInt32 size, void* record) -> UInt32 {
            if (size != sizeof sample) return 0x21;
            *static_cast<Record*>(record) = sample;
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
  auto* dialog = dynamic_cast<Dialog*>(handler.GetDialog());
  if (dialog == nullptr) return;
  initialize(*dialog);
  dialog->Show();
  for (int pass = 0; dialog->IsVisible() && (x11 || pass < 20); ++pass) handler.DoDialog();
}

}  // namespace

void showEditorDialogs(const std::filesystem::path& out, bool x11) {
  using setui::newer::CJpegQualityDialog;
  URegistrar::RegisterClass(CJpegQualityDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CJpegQualityDialog(stream, SampleCamera(camlink::dsJPEG_QUALITY{{10, 7, 5, 2}}));
  });
  showDialog<CJpegQualityDialog>(out, x11, "setui-jpeg-quality-dialog", setui::newer::kJpegQualityDialogID,
                                 [](CJpegQualityDialog& dialog) { dialog.InitializeData(); });
}

}  // namespace gallery
