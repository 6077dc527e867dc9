// The application of every settings plug-in: it registers the plug-in's
// classes, builds and shows the main window, and ends the run through the
// quit command, with the plug-in's error alert when the run failed.
//
// Traits of a plug-in give:
//   Table                        the driver's table type
//   kMainWindowID                the main window's PPob
//   RegisterClasses()            the plug-in's class registrations
//   ResultSlot(UInt32& member)   where the run's result value lives
//   ShowErrorDialog(app)         the alert of a failed run (may change the
//                                result value)
//   Alerts                       the generation's alert views (NewerAlerts,
//                                OlderAlerts)
// The running application is reachable through GetBoss() while it lives.
#pragma once

#include "Appearance.h"
#include "LApplication.h"
#include "LException.h"
#include "LWindow.h"
#include "UEnvironment.h"
#include "setui/common/DamagedResource.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/MainWindow.h"
#include "setui/common/ResultWords.h"

namespace setui {

template <typename Traits>
class PluginApplication : public LApplication {
 public:
  using Table = typename Traits::Table;

  PluginApplication(Table* table, void* cameraObject) : mTable(table), mCameraObject(cameraObject) {
    if (UEnvironment::HasFeature(env_HasAppearance)) RegisterAppearanceClient();
    Traits::RegisterClasses();
    SetResultValue(kResultDone);
    sBoss = this;
  }
  // The pointer goes with the object, so nothing reaches a finished run.
  ~PluginApplication() override {
    if (sBoss == this) sBoss = nullptr;
  }

  static PluginApplication* GetBoss() { return sBoss; }
  Table* GetTable() const { return mTable; }
  void* GetCameraObject() const { return mCameraObject; }
  UInt32 GetResultValue() const { return Traits::ResultSlot(const_cast<UInt32&>(mResult)); }
  void SetResultValue(UInt32 value) { Traits::ResultSlot(mResult) = value; }

  // The quit command: the error alert once per run when the result is
  // neither 0 nor 1, then the quit of this application's loop.
  bool ObeyCommand(CommandT command, void* ioParam) override {
    if (command != cmd_Quit) return LApplication::ObeyCommand(command, ioParam);
    UInt32 value = GetResultValue();
    if (value != kResultDone && value != kResultCancelled) {
      ShowErrorOnce([this] { Traits::ShowErrorDialog(*this); });
    }
    SendAEQuit();
    return true;
  }

  // A resource found damaged while the window is in use (a window its
  // button builds, that window's control list) ends the run as a damaged
  // layout met at start-up does; the loop's other exceptions leave the run
  // going.
  void CatchException(const LException& exception) override {
    LApplication::CatchException(exception);
    if (!IsDamagedResource(exception)) return;
    ShowErrorOnce([this] { ShowLayoutDamagedAlert<typename Traits::Alerts>(this); });
    SetResultValue(kResultException);
    ObeyCommand(cmd_Quit, nullptr);
  }

 protected:
  // A main window that cannot be set up ends the run with its answer (2 for
  // an exception) instead of leaving the loop running with no window. One
  // that cannot be read from its layout (damaged, missing, of another class)
  // says so in place of the error alert: the camera is not at fault.
  void StartUp() override {
    UInt32 answer = kResultException;
    try {
      answer = OpenMainWindow();
    } catch (const LayoutUnreadable&) {
      ShowErrorOnce([this] { ShowLayoutDamagedAlert<typename Traits::Alerts>(this); });
    } catch (...) {
    }
    if (answer == kResultDone) return;
    SetResultValue(answer);
    ObeyCommand(cmd_Quit, nullptr);
  }

 private:
  // The main window's layout could not be read into the plug-in's window.
  struct LayoutUnreadable {};

  // Shows the run's one error alert; an alert that cannot be shown must not
  // keep the run from ending.
  template <typename Show>
  void ShowErrorOnce(Show&& show) {
    if (mErrorShown) return;
    mErrorShown = true;
    try {
      show();
    } catch (...) {
    }
  }

  // The main window built from its layout; LayoutUnreadable when the
  // framework refuses the layout or builds something else than the
  // plug-in's main window.
  MainWindow* ReadMainWindow() {
    try {
      return ThrowIfNotA_<MainWindow>(LWindow::CreateWindow(Traits::kMainWindowID, this));
    } catch (const LException&) {
      throw LayoutUnreadable{};
    }
  }

  // The window's set-up, which may bind panes of its layout and build its
  // dialogs only now: a resource it finds damaged there (DamagedResource.h)
  // is refused as a layout the framework refuses.
  UInt32 SetUpMainWindow(MainWindow* main) {
    try {
      return main->SetUpCameraDialog(mTable, mCameraObject);
    } catch (const LException& exception) {
      if (IsDamagedResource(exception)) throw LayoutUnreadable{};
      throw;
    }
  }

  UInt32 OpenMainWindow() {
    MainWindow* main = ReadMainWindow();
    LWindow* window = dynamic_cast<LWindow*>(main);
    window->SetSuperCommander(this);
    UInt32 answer = SetUpMainWindow(main);
    if (answer == kResultDone) {
      // Brought to the front and made active, so that the first click works.
      window->Show();
      window->Select();
    }
    return answer;
  }

  static inline PluginApplication* sBoss = nullptr;
  Table* mTable;
  void* mCameraObject;
  UInt32 mResult = kResultDone;
  bool mErrorShown = false;
};

}  // namespace setui
