// The application's loop driven by the scripted user: the quit local to the
// running loop, periodicals between events and never inside a modal dialog
// handler, exceptions of a pass caught, nested dialog handlers.
#include <memory>

#include "LControl.h"
#include "LDialogBox.h"
#include "LException.h"
#include "PowerPlantFixture.h"
#include "ScriptedUser.h"
#include "StDialogHandler.h"

namespace powerplanttest {
namespace {

using ApplicationTest = PowerPlantTest;
using testsupport::ScriptedUser;

TEST_F(ApplicationTest, AQuitSentFromStartUpEndsTheRunAfterThePass) {
  TestApplication app;
  CountingPeriodical repeater;
  repeater.StartRepeating();
  app.onStartUp = [&] {
    app.SendAEQuit();
    EXPECT_EQ(app.GetState(), EProgramState::ProcessingEvents);
  };
  app.Run();
  EXPECT_EQ(app.GetState(), EProgramState::Quitting);
  // The quit is handled on the first pass, before any event.
  EXPECT_EQ(repeater.passes, 0);
}

TEST_F(ApplicationTest, AQuitWithNoLoopRunningIsIgnored) {
  TestApplication app;
  app.SendAEQuit();
  EXPECT_FALSE(app.IsQuitPending());
  EXPECT_TRUE(app.ObeyCommand(cmd_Quit, nullptr));
  EXPECT_FALSE(app.IsQuitPending());
  ScriptedUser user;
  int passes = 0;
  CountingPeriodical counter;
  counter.StartRepeating();
  counter.onPass = [&] {
    if (++passes == 3) app.ProcessCommand(cmd_Quit);
  };
  user.until("the third pass", [&] { return passes >= 3; });
  app.Run();
  EXPECT_EQ(passes, 3);
  // After the run, quits (a window's teardown) are dropped again.
  app.ObeyCommand(cmd_Quit, nullptr);
  EXPECT_FALSE(app.IsQuitPending());
}

TEST_F(ApplicationTest, RepeatersRunOncePerPassAndIdlersWithoutEvents) {
  TestApplication app;
  ScriptedUser user;
  CountingPeriodical repeater;
  CountingPeriodical idler;
  repeater.StartRepeating();
  idler.StartIdling();
  // Four passes with a key each (to the application, which ignores it),
  // then idle passes until the repeater has had ten.
  user.type("abcd").until("the repeater's tenth pass", [&] { return repeater.passes >= 10; });
  repeater.onPass = [&] {
    if (repeater.passes == 10) {
      app.SendAEQuit();
      repeater.StopRepeating();
    }
  };
  app.Run();
  EXPECT_EQ(repeater.passes, 10);
  EXPECT_GE(idler.passes, 1);
  EXPECT_LE(idler.passes, 10 - 4);
}

TEST_F(ApplicationTest, ExceptionsOfAPassAreCaughtAndTheLoopGoesOn) {
  TestApplication app;
  CountingPeriodical thrower;
  thrower.StartRepeating();
  thrower.onPass = [&] {
    if (thrower.passes == 1) Throw_(err_NilPointer);
    if (thrower.passes == 2) throw ExceptionCode(-50);
    if (thrower.passes == 3) throw std::bad_alloc();
    app.SendAEQuit();
  };
  ScriptedUser user;
  user.until("the fourth pass", [&] { return thrower.passes >= 4; });
  app.Run();
  EXPECT_EQ(thrower.passes, 4);
  EXPECT_EQ(app.GetLastCaughtCode(), -50);
}

TEST_F(ApplicationTest, PeriodicalsGetNoTimeInsideADialogHandler) {
  TestApplication app;
  ScriptedUser user;
  CountingPeriodical repeater;
  repeater.StartRepeating();
  int passesInDialog = -1;
  MessageT answer = msg_Nothing;
  app.onStartUp = [&] {
    StDialogHandler handler(300, &app);
    user.idle(5).pressReturn();
    int before = repeater.passes;
    for (int i = 0; i < 200 && answer == msg_Nothing; ++i) answer = handler.DoDialog();
    passesInDialog = repeater.passes - before;
    app.SendAEQuit();
  };
  app.Run();
  EXPECT_EQ(answer, msg_OK);
  EXPECT_EQ(passesInDialog, 0);
  EXPECT_TRUE(user.finished());
}

TEST_F(ApplicationTest, NestedDialogHandlersAnswerTheirOwnDialogsOnly) {
  TestApplication app;
  ScriptedUser user;
  std::vector<MessageT> answers;
  StDialogHandler outer(300, &app);
  EXPECT_TRUE(IsWindowVisible(outer.GetDialog()->GetMacWindowRef()));
  Point outerMiddle = CentreOf(outer.GetDialog()->FindPaneByID(FOUR_CHAR_CODE("Bmid")));
  {
    StDialogHandler inner(301, &app);
    // A click on the dialog behind is refused; Return goes to the inner one.
    user.click(outerMiddle).pressReturn();
    MessageT message = msg_Nothing;
    for (int i = 0; i < 50 && message == msg_Nothing; ++i) message = inner.DoDialog();
    answers.push_back(message);
  }
  // Back to the outer dialog: its middle button, then Escape for Cancel.
  outer.GetDialog()->Select();
  user.click(outerMiddle).pressEscape();
  for (int i = 0; i < 50 && answers.size() < 3; ++i) {
    MessageT message = outer.DoDialog();
    if (message != msg_Nothing) answers.push_back(message);
  }
  EXPECT_EQ(answers, (std::vector<MessageT>{FOUR_CHAR_CODE("Inok"), FOUR_CHAR_CODE("Bmid"), msg_Cancel}));
}

TEST_F(ApplicationTest, UpdatesOfHostWindowsAreAnsweredEmpty) {
  TestApplication app;
  Rect bounds{40, 40, 140, 240};
  WindowRef host = NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x04Host"), true, documentProc,
                              kFirstWindowOfClass, false, nullptr);
  ScriptedUser user;
  int passes = 0;
  CountingPeriodical counter;
  counter.StartRepeating();
  counter.onPass = [&] {
    if (++passes == 5) app.SendAEQuit();
  };
  user.until("the fifth pass", [&] { return passes >= 5; });
  app.Run();
  // Were the update not answered, every pass would get it again.
  EventRecord event;
  EXPECT_FALSE(EventAvail(updateMask, &event));
  EXPECT_EQ(LWindow::FetchWindowObject(host), nullptr);
  DisposeWindow(host);
}

TEST_F(ApplicationTest, ClicksReachPanesAndTheCloseCommandClosesTheWindow) {
  TestApplication app;
  ScriptedUser user;
  RecordingListener listener;
  LWindow* window = nullptr;
  app.onStartUp = [&] {
    window = LWindow::CreateWindow(400, &app);
    LPane* button = window->FindPaneByID(FOUR_CHAR_CODE("Bdoc"));
    dynamic_cast<LControl*>(button)->AddListener(&listener);
    user.click(CentreOf(button));
  };
  CountingPeriodical counter;
  counter.StartRepeating();
  counter.onPass = [&] {
    if ((user.finished() && !listener.heard.empty()) || counter.passes > 200) app.SendAEQuit();
  };
  app.Run();
  EXPECT_EQ(listener.heard, (std::vector<MessageT>{FOUR_CHAR_CODE("Bdoc")}));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsTarget());
  window->ProcessCommand(cmd_Close);
  EXPECT_EQ(FrontWindow(), nullptr);
  EXPECT_EQ(LCommander::GetTarget(), &app);
}

// A modal window in front takes the clicks meant for the windows behind
// it: the document's button hears nothing until the modal window is gone.
TEST_F(ApplicationTest, AModalWindowInFrontRefusesClicksBehindIt) {
  TestApplication app;
  ScriptedUser user;
  RecordingListener listener;
  LWindow* modal = nullptr;
  std::vector<MessageT> heardWhileModal;
  app.onStartUp = [&] {
    LWindow* window = LWindow::CreateWindow(400, &app);
    LPane* button = window->FindPaneByID(FOUR_CHAR_CODE("Bdoc"));
    dynamic_cast<LControl*>(button)->AddListener(&listener);
    modal = LWindow::CreateWindow(403, &app);
    // Without the modal window the first click would select the document
    // and the second reach its button.
    user.click(CentreOf(button))
        .click(CentreOf(button))
        .look([&] {
          heardWhileModal = listener.heard;
          delete modal;
          modal = nullptr;
        })
        .click(CentreOf(button));
  };
  CountingPeriodical counter;
  counter.StartRepeating();
  counter.onPass = [&] {
    if ((user.finished() && !listener.heard.empty()) || counter.passes > 200) app.SendAEQuit();
  };
  app.Run();
  EXPECT_TRUE(heardWhileModal.empty());
  EXPECT_EQ(listener.heard, (std::vector<MessageT>{FOUR_CHAR_CODE("Bdoc")}));
}

}  // namespace
}  // namespace powerplanttest
