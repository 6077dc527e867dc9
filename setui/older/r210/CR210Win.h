// setui_r210's main camera window (PPob 1000): a window that listens to its
// controls and calls the driver's idle operation on every loop pass. A
// failed camera call shows its alert at once; Return and Enter cancel;
// closing the window ends the run.
#pragma once

#include "LListener.h"
#include "LPeriodical.h"
#include "LWindow.h"
#include "setui/common/MainWindow.h"
#include "setui/older/CameraWindowLogic.h"

namespace setui::r210 {

class CR210Win : public LWindow, public LListener, public LPeriodical, public MainWindow {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("HoDl");

  explicit CR210Win(LStream* stream);
  // Closing the main window ends the run.
  ~CR210Win() override;

  // Reads the camera: true when every read succeeded (the window may be
  // shown); a failure has shown its alert, stored its status and quit.
  bool Setup();
  // The application's set-up: Setup, answering 0 or the stored status.
  UInt32 SetUpCameraDialog(void* table, void* cameraObject) override;

  bool HandleKeyPress(const EventRecord& keyEvent) override;
  void ListenToMessage(MessageT message, void* ioParam) override;
  void SpendTime(const EventRecord& event) override;

 protected:
  void FinishCreateSelf() override;

 private:
  // The window `id` with this window as its super commander: shown when
  // its `setUp` reads succeed, else deleted and the run ended (the failing
  // read has stored its status and shown its alert).
  template <typename Window>
  void OpenWindow(ResIDT id, bool (Window::*setUp)());

  older::CameraWindowLogic mLogic;
};

}  // namespace setui::r210
