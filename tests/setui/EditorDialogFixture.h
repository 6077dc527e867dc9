// What the tests of the newer plug-ins' editor dialogs share: the dialog
// opened as its page opens it, and the fixture of the tests through the
// emulated drivers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LCommander.h"
#include "LWindow.h"
#include "ReflexRoute.h"
#include "Resources.h"
#include "SetuiFixture.h"
#include "URegistrar.h"
#include "setui/common/OrvaEditText.h"
#include "setui/common/OrvaTextColumn.h"
#include "setui/newer/MainDialog.h"
#include "setui/newer/RcStaticText.h"

namespace setuitest {

// The dialog of `ppob` built hidden, as its page builds it, handed what the
// page hands it (`prepare`), initialised and shown: InitializeData's
// status, 0xFFFF when the window is of another class.
template <typename Dialog>
UInt32 openDialog(std::unique_ptr<Dialog>& dialog, ResIDT ppob, LCommander* owner,
                  const std::function<void(Dialog&)>& prepare = nullptr) {
  std::unique_ptr<LWindow> window(LWindow::CreateWindow(ppob, owner));
  dialog.reset(dynamic_cast<Dialog*>(window.get()));
  EXPECT_NE(dialog, nullptr);
  if (!dialog) return 0xFFFF;
  window.release();
  if (prepare) prepare(*dialog);
  UInt32 status = dialog->InitializeData();
  dialog->Show();
  return status;
}

// The newer main dialog of the model's kind, reaching no driver.
template <setui::PFnModel kModel>
class DriverlessMainDialog : public setui::newer::MainDialog {
 public:
  explicit DriverlessMainDialog(LStream* stream) : MainDialog(stream, kModel) {}
  void SetResult(UInt32) override {}

 protected:
  bool TakeDriver(void*, void*, setui::DriverSlots&) override { return false; }
};

// The newer main dialog as an editor dialog sees it: its change flags and
// its links. setui_r230's kind, whose pages make nothing while the dialog
// is built.
using FlagsMainDialog = DriverlessMainDialog<setui::PFnModel::kR230>;

// That dialog from the open plug-in's window 500, under `owner`; NULL when
// the window is of another class.
inline std::unique_ptr<setui::newer::MainDialog> makeFlagsMainDialog(LCommander* owner) {
  setui::newer::RegisterMainDialogPanes();
  RegisterClass_(setui::OrvaEditText);
  RegisterClass_(setui::C_RcStaticText);
  RegisterClass_(setui::COrvaTextColumn);
  URegistrar::RegisterClass(setui::newer::MainDialog::class_ID,
                            [](LStream* stream) -> LStreamable* { return new FlagsMainDialog(stream); });
  std::unique_ptr<LWindow> window(LWindow::CreateWindow(500, owner));
  std::unique_ptr<setui::newer::MainDialog> dialog(dynamic_cast<setui::newer::MainDialog*>(window.get()));
  if (dialog) window.release();
  return dialog;
}

}  // namespace setuitest
