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

// Plug-ins reached through the emulated drivers, forgotten after each test.
class ReflexSetuiTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    useReflexDrivers();
  }
  void TearDown() override {
    SetuiTest::TearDown();
    sim::reflex::reset();
  }
};

}  // namespace setuitest
