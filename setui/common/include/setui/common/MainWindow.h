// What a plug-in's application asks of its main window, whatever the
// window's own class: to set itself up from the driver's table (and camera
// object, for the plug-ins that have one) before it is shown.
#pragma once

#include "MacTypes.h"

namespace setui {

class MainWindow {
 public:
  virtual ~MainWindow();
  // 0: the window can be shown; otherwise the run's result value.
  virtual UInt32 SetUpCameraDialog(void* table, void* cameraObject) = 0;
};

}  // namespace setui
