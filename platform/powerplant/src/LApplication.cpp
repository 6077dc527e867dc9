/*
 * Runs the application's event loop. Run makes the application the target, sets the cursor to the
 * arrow, calls StartUp, then calls ProcessNextEvent until the state leaves ProcessingEvents. Each
 * pass first handles a pending quit, then enables or disables the registered menu items from the
 * target's command status, then either dispatches one event or gives the idlers time, and always
 * gives the repeaters time. Quitting takes two steps: SendAEQuit only sets a flag, and the next
 * pass calls DoQuit, which ends the loop. Exceptions caught in the loop only record their code in
 * mLastCaughtCode.
 */
#include "LApplication.h"

#include <new>

#include "LPeriodical.h"
#include "UCursor.h"

namespace {

// The first application constructed; it is cleared only when that same object is destroyed.
LApplication* sTheApplication = nullptr;

}  // namespace

LApplication::LApplication() : LCommander(nullptr) {
  // A later application leaves the first one as the answer of GetTheApplication.
  if (sTheApplication == nullptr) sTheApplication = this;
  if (GetDefaultCommander() == nullptr) SetDefaultCommander(this);
}

LApplication::~LApplication() {
  if (sTheApplication == this) sTheApplication = nullptr;
}

LApplication* LApplication::GetTheApplication() { return sTheApplication; }

void LApplication::Run() {
  ForceTargetSwitch(this);
  UCursor::InitTheCursor();
  // The state is set before StartUp so that a quit sent during StartUp is kept, since SendAEQuit
  // checks the state.
  mState = EProgramState::ProcessingEvents;
  try {
    StartUp();
  } catch (const LException& exception) {
    CatchException(exception);
  }
  while (mState == EProgramState::ProcessingEvents) {
    try {
      ProcessNextEvent();
    } catch (const std::bad_alloc&) {
      // Out of memory: the grow zone warned already; go on.
    } catch (const LException& exception) {
      CatchException(exception);
    } catch (ExceptionCode code) {
      CatchExceptionCode(code);
    }
  }
  // A quit requested in the pass that ended the loop is dropped, so a later Run does not quit at
  // once.
  mQuitPending = false;
}

void LApplication::ProcessNextEvent() {
  // A quit asked for in one pass ends the loop at the start of the next one, before any further
  // event is taken.
  if (mQuitPending) {
    mQuitPending = false;
    DoQuit();
    return;
  }
  UpdateMenus();
  EventRecord event{};
  // When no event arrives, the idlers get the time instead; the repeaters run on every pass either
  // way.
  if (WaitNextEvent(everyEvent, &event, mSleepTime, nullptr)) {
    DispatchEvent(event);
  } else {
    LPeriodical::DevoteTimeToIdlers(event);
  }
  LPeriodical::DevoteTimeToRepeaters(event);
}

// Only a loop that runs can be asked to quit: a quit at any other time (in
// teardown, before Run) is dropped, so it never reaches another loop.
void LApplication::SendAEQuit() {
  if (mState == EProgramState::ProcessingEvents) mQuitPending = true;
}

void LApplication::DoQuit() { mState = EProgramState::Quitting; }

bool LApplication::ObeyCommand(CommandT command, void* ioParam) {
  if (command == cmd_Quit) {
    SendAEQuit();
    return true;
  }
  return LCommander::ObeyCommand(command, ioParam);
}

void LApplication::FindCommandStatus(CommandT command, bool& outEnabled) {
  if (command == cmd_Quit) {
    outEnabled = true;
    return;
  }
  LCommander::FindCommandStatus(command, outEnabled);
}

void LApplication::UpdateMenus() {
  for (const MenuCommand& entry : mMenuCommands) {
    bool enabled = false;
    // With no target, the application itself answers for each menu command.
    LCommander* first = GetTarget() != nullptr ? GetTarget() : this;
    first->FindCommandStatus(entry.command, enabled);
    if (enabled) {
      EnableMenuItem(entry.menu, entry.item);
    } else {
      DisableMenuItem(entry.menu, entry.item);
    }
  }
}

void LApplication::AddMenuCommand(MenuRef menu, MenuItemIndex item, CommandT command) {
  mMenuCommands.push_back({menu, item, command});
}

void LApplication::CatchException(const LException& exception) { mLastCaughtCode = exception.GetErrorCode(); }

void LApplication::CatchExceptionCode(ExceptionCode code) { mLastCaughtCode = code; }

void LApplication::EventUpdate(const EventRecord& event) { LEventDispatcher::EventUpdate(event); }
