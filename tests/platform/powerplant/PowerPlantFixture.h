// Framework tests: their layouts on the resource chain, the framework's base
// classes and the tests' own classes registered, and everything reset after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Files.h"
#include "LApplication.h"
#include "LDataStream.h"
#include "LListener.h"
#include "LPane.h"
#include "LPeriodical.h"
#include "LView.h"
#include "LWindow.h"
#include "ScriptedUser.h"

namespace powerplanttest {

class PowerPlantTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// A pane of the tests that reads a word and a string after its pane record.
class TestPane : public LPane {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("TSTP");
  explicit TestPane(LStream* stream);
  SInt16 ownWord;
  std::string ownText;
  int finishCount = 0;

 protected:
  void FinishCreateSelf() override { ++finishCount; }
};

// Remembers every message it hears.
class RecordingListener : public LListener {
 public:
  void ListenToMessage(MessageT message, void* ioParam) override;
  std::vector<MessageT> heard;
  std::vector<SInt32> values;  // the value a control sent with its message (0 without)
};

// An application whose start-up and idle time the test decides.
class TestApplication : public LApplication {
 public:
  std::function<void()> onStartUp;

 protected:
  void StartUp() override {
    if (onStartUp) onStartUp();
  }
};

// Counts the time it is given.
class CountingPeriodical : public LPeriodical {
 public:
  void SpendTime(const EventRecord& event) override;
  int passes = 0;
  std::function<void()> onPass;
};

// Runs the application's loop until the user's steps are done and a few
// passes more.
void RunUntilDone(LApplication& app, testsupport::ScriptedUser& user);

// The pane of that ID below `view`, of class T (a failure when none).
template <typename T>
T* FindPane(LView* view, const char (&id)[5]) {
  T* pane = dynamic_cast<T*>(view->FindPaneByID(FOUR_CHAR_CODE(id)));
  EXPECT_NE(pane, nullptr) << id;
  return pane;
}

// A test of one window of the test layouts, driven by the scripted user in
// the application's loop.
class WindowTest : public PowerPlantTest {
 protected:
  void OpenWindow(ResIDT ppobID) { window = LWindow::CreateWindow(ppobID, &app); }
  // The application and its window go before the toolbox is reset.
  void TearDown() override {
    delete window;
    PowerPlantTest::TearDown();
  }
  template <typename T>
  T* Pane(const char (&id)[5]) {
    return FindPane<T>(window, id);
  }
  void RunUntilDone(testsupport::ScriptedUser& user) { powerplanttest::RunUntilDone(app, user); }

  TestApplication app;
  LWindow* window = nullptr;
};

// A Pascal string of the test's text.
struct PString {
  explicit PString(std::string_view text);
  operator ConstStr255Param() const { return bytes; }
  Str255 bytes;
};
// A pane's descriptor as text.
std::string TextOf(const LPane* pane);

// The middle of a pane, global coordinates.
Point CentreOf(LPane* pane);
// The middle of a port rectangle of the pane's window, global coordinates.
Point GlobalCentre(LPane* pane, const Rect& portRect);

// A folder of its own for a test's files, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path Path(const std::string& name = {}) const { return name.empty() ? mRoot : mRoot / name; }
  // The spec of an item in the folder (it need not exist).
  FSSpec Spec(const std::string& name = {}) const;
  // A file holding `bytes`, with a Finder type when one is given.
  FSSpec MakeFile(const std::string& name, const std::string& bytes, OSType fileType = 0) const;
  // The file's bytes as the file system holds them.
  std::string Contents(const std::string& name) const;

 private:
  std::filesystem::path mRoot;
};

// A stream of big-endian fields written by the test.
LDataStream StreamOf(std::initializer_list<std::pair<int, SInt64>> fields);

}  // namespace powerplanttest
