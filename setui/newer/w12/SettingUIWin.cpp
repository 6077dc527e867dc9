// setui_w12's main dialog: the newer main dialog on the dsbaseAPI table with
// the driver's camera object.
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "URegistrar.h"
#include "W12Plugin.h"
#include "setui/newer/MainDialog.h"

namespace setui::w12 {

class CSettingUIWin : public newer::MainDialog {
 public:
  explicit CSettingUIWin(LStream* stream) : MainDialog(stream, false) {}

  void SetResult(UInt32 status) override {
    if (CSettingUIApp* boss = CSettingUIApp::GetBoss()) boss->SetResultValue(status);
  }

 protected:
  bool TakeDriver(void* table, void* cameraObject, DriverSlots& driver) override {
    if (!table || !cameraObject) return false;
    driver = DriverSlots(static_cast<camlink::dsbaseAPI*>(table), cameraObject);
    return true;
  }
};

void RegisterWindowClasses() {
  RegisterClass_(LPageController);
  RegisterClass_(LMultiPanelView);
  RegisterClass_(CSettingUIWin);
}

}  // namespace setui::w12
