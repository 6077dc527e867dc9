// The application: the top of the command chain and the event loop. Run
// processes events until the application quits; SendAEQuit asks the loop to
// quit after the current pass, and is ignored when no loop runs, so a quit
// never outlives its application's loop.
#pragma once

#include <vector>

#include "LCommander.h"
#include "LEventDispatcher.h"
#include "LException.h"
#include "Menus.h"

enum class EProgramState { StartingUp, ProcessingEvents, Quitting };

class LApplication : public LCommander, public LEventDispatcher {
 public:
  LApplication();
  ~LApplication() override;

  static LApplication* GetTheApplication();
  EProgramState GetState() const { return mState; }
  void SetState(EProgramState state) { mState = state; }

  // StartUp, then ProcessNextEvent until the state is Quitting. Exceptions of
  // a pass go to CatchException/CatchExceptionCode; out of memory is
  // ignored; the loop goes on.
  virtual void Run();
  // One pass: a pending quit, one event (or none), the periodicals.
  virtual void ProcessNextEvent();
  // The quit, local to this application's running loop.
  void SendAEQuit();
  bool IsQuitPending() const { return mQuitPending; }
  // Sets the state to Quitting.
  virtual void DoQuit();

  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, bool& outEnabled) override;
  // Enables or disables each menu item given a command, as the target
  // chain answers FindCommandStatus; once before each event.
  virtual void UpdateMenus();
  void AddMenuCommand(MenuRef menu, MenuItemIndex item, CommandT command);

  virtual void CatchException(const LException& exception);
  virtual void CatchExceptionCode(ExceptionCode code);
  ExceptionCode GetLastCaughtCode() const { return mLastCaughtCode; }

  void EventUpdate(const EventRecord& event) override;

 protected:
  virtual void StartUp() {}
  // How long WaitNextEvent may sleep, in ticks.
  UInt32 mSleepTime = 6;

 private:
  EProgramState mState = EProgramState::StartingUp;
  bool mRunning = false;
  bool mQuitPending = false;
  ExceptionCode mLastCaughtCode = 0;
  struct MenuCommand {
    MenuRef menu;
    MenuItemIndex item;
    CommandT command;
  };
  std::vector<MenuCommand> mMenuCommands;
};
