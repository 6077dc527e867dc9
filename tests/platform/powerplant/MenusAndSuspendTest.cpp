// Menu items follow the target chain's command status; windows leave and
// come back with the application.
#include <memory>

#include "LWindow.h"
#include "Menus.h"
#include "PowerPlantFixture.h"
#include "ScriptedUser.h"

namespace powerplanttest {
namespace {

using MenusAndSuspendTest = PowerPlantTest;

// A window that can obey command 77 while `ready`.
class ReadyWindow : public LWindow {
 public:
  using LWindow::LWindow;
  // This is set by the test and read by FindCommandStatus, so the menu item for command 77 can be
  // flipped without rebuilding the window.
  bool ready = false;
  // Only command 77 is answered here; every other command falls back to
  // LWindow::FindCommandStatus.
  void FindCommandStatus(CommandT command, bool& outEnabled) override {
    if (command == 77) {
      outEnabled = ready;
      return;
    }
    LWindow::FindCommandStatus(command, outEnabled);
  }
};

TEST_F(MenusAndSuspendTest, MenuItemsFollowTheTargetsCommandStatus) {
  TestApplication app;
  MenuRef menu = NewMenu(128, reinterpret_cast<const unsigned char*>("\x04"
                                                                     "File"));
  AppendMenu(menu, reinterpret_cast<const unsigned char*>("\x04"
                                                          "Quit"));
  AppendMenu(menu, reinterpret_cast<const unsigned char*>("\x05"
                                                          "Apply"));
  // Items 1 and 2 are bound to commands, so UpdateMenus enables or disables each item from the
  // status of its command.
  app.AddMenuCommand(menu, 1, cmd_Quit);
  app.AddMenuCommand(menu, 2, 77);
  SWindowInfo info;
  info.bounds = {50, 50, 150, 250};
  info.attributes = windAttr_Targetable;
  ReadyWindow window(info, &app);
  // The window is made the target so that UpdateMenus asks it first about command 77.
  LCommander::SwitchTarget(&window);
  app.UpdateMenus();
  EXPECT_TRUE(IsMenuItemEnabled(menu, 1));  // the application answers for quit
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
  // Changing `ready` alone changes no item; the menu reflects it only after the next UpdateMenus.
  window.ready = true;
  app.UpdateMenus();
  EXPECT_TRUE(IsMenuItemEnabled(menu, 2));
  DisposeMenu(menu);
}

TEST_F(MenusAndSuspendTest, SuspendHidesOnlyWindowsThatAskForIt) {
  TestApplication app;
  SWindowInfo info;
  info.bounds = {50, 50, 150, 250};
  // Only the floating window carries HideOnSuspend; the document window gets the plain attributes.
  info.attributes = windAttr_Targetable | windAttr_HideOnSuspend;
  LWindow floating(info, &app);
  info.attributes = windAttr_Targetable;
  info.bounds = {200, 50, 300, 250};
  LWindow document(info, &app);
  floating.Show();
  document.Show();
  document.Select();
  EXPECT_TRUE(document.IsActive());
  // After both suspends, the active document is deactivated and the target falls back to the
  // application, while only the floating window is hidden.
  floating.Suspend();
  document.Suspend();
  EXPECT_FALSE(IsWindowVisible(floating.GetMacWindowRef()));
  EXPECT_TRUE(IsWindowVisible(document.GetMacWindowRef()));
  EXPECT_FALSE(document.IsActive());
  EXPECT_EQ(LCommander::GetTarget(), &app);
  // Resume shows the hidden floating window again.
  floating.Resume();
  document.Resume();
  EXPECT_TRUE(IsWindowVisible(floating.GetMacWindowRef()));
}

}  // namespace
}  // namespace powerplanttest
