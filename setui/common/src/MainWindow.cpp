#include "setui/common/MainWindow.h"

namespace setui {

// Defined here, in the one shared library of the plug-ins' common code, so
// that the class is one type in the process: a main window made by any
// module is recognised by every plug-in.
MainWindow::~MainWindow() = default;

}  // namespace setui
