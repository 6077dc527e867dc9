// setui_r230's main dialog: the newer main dialog on the table without a
// camera object, its first page with the two cards' format buttons.
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "R230Plugin.h"
#include "URegistrar.h"
#include "setui/newer/MainDialog.h"

namespace setui::r230 {

class CR230CameraWin : public newer::MainDialog {
 public:
  explicit CR230CameraWin(LStream* stream) : MainDialog(stream, true) {}

  void SetResult(UInt32 status) override {
    if (CR230CameraApp* boss = CR230CameraApp::GetBoss()) boss->SetResultValue(status);
  }

 protected:
  bool TakeDriver(void* table, void*, DriverSlots& driver) override {
    if (!table) return false;
    driver = DriverSlots(static_cast<camlink::dsEXPBASEAPI_FUNCTBL*>(table));
    return true;
  }
};

void RegisterWindowClasses() {
  RegisterClass_(LPageController);
  RegisterClass_(LMultiPanelView);
  RegisterClass_(CR230CameraWin);
}

}  // namespace setui::r230
