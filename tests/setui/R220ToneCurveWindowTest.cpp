// setui_r220's tone-curve window from the plug-in's own resources over a
// camera of the test's own: the three curves read when it is built, a tab
// without a curve, a file loaded on one tab and applied, files refused,
// failed driver calls ending the run, and closing with a loaded file.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LEditText.h"
#include "LPageController.h"
#include "LPushButton.h"
#include "LStdPopupMenu.h"
#include "OlderToneCurveCamera.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "ToneCurveTestSupport.h"
#include "URegistrar.h"
#include "platform/PascalString.h"
#include "setui/common/ClassRegistration.h"
#include "setui/older/R220ToneCurveWin.h"

namespace setuitest::r220tonecurvewindow {
namespace {

using setui::older::CR220ToneCurveWin;
using testsupport::ScriptedUser;

// The fifth plug-in: SetUp opens its resources, and pluginString reads the alert texts from them.
constexpr const Plugin& kR220 = kPlugins[4];
// Resource ID of the message strings; items 5, 19 and 25 are compared against the alerts shown.
constexpr ResIDT kMessages = 300;

// A global, because the registration lambda captures nothing; it is read each time a window is
// created, so assigning it before Build changes the driver that window gets.
setui::ToneCurveDriver gDriver;

// Red differs from green and blue so channels can be told apart: red's second point {16384, 32768}
// shows as 2048 in the graph (the camera value divided by 16) and is stored unchanged in table 2
// after Apply.
std::vector<UInt8> OlderFile() {
  return OlderToneCurveFileBytes(1, {{{0, 0}, {16384, 32768}, {32768, 49152}, {65535, 65535}}},
                                 {{{0, 0}, {16384, 8192}, {32768, 16384}, {65535, 65535}}},
                                 {{{0, 0}, {16384, 16384}, {32768, 32768}, {65535, 65535}}});
}

// Each test gets a fresh camera, a fake parameter window that counts quit requests, and a folder
// the file dialogs pick from.
class R220ToneCurveWindowTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gDriver = camera.Driver();
    setui::RegisterFrameworkClasses();
    RegisterClass_(LPageController);
    RegisterClass_(setui::older::CGammaTablePane);
    URegistrar::RegisterClass(CR220ToneCurveWin::class_ID,
                              [](LStream* stream) -> LStreamable* { return new CR220ToneCurveWin(stream, gDriver); });
    ASSERT_TRUE(OpenPluginResources(kR220));
    // Table 1 is valid, table 2 has bValid 0 and no points, and table 3 is valid; the graph shows
    // each value divided by 16, so 8192 becomes 512.
    camera.tables[0] = Record(1, 1, {{{4096, 8192}, {16384, 20000}, {32768, 40000}, {49152, 60000}}});
    camera.tables[1] = Record(2, 0, {});
    camera.tables[2] = Record(3, 1, {{{1600, 1600}, {16000, 16000}, {32000, 32000}, {64000, 64000}}});
  }
  void TearDown() override {
    // The window is destroyed before the driver it was built with is cleared.
    window.reset();
    gDriver = {};
    SetuiTest::TearDown();
  }

  // Built hidden with the parameter window.
  void Build() {
    // CreateWindow builds the window from the plug-in's resources through the class registered
    // above, with owner as its super-commander; the constructor reads all three tables.
    window.reset(dynamic_cast<CR220ToneCurveWin*>(LWindow::CreateWindow(setui::older::kR220ToneCurveWinID, &owner)));
    ASSERT_NE(window, nullptr);
  }
  // Then initialised and shown.
  void Open() {
    Build();
    window->InitializeData();
    window->Show();
  }
  template <typename T>
  T* Pane(const char (&id)[5]) {
    // Null if no pane has that ID or the pane is of another type.
    return dynamic_cast<T*>(window->FindPaneByID(FOUR_CHAR_CODE(id)));
  }
  setui::older::USR_GMT_RGB& Graph() { return *Pane<setui::older::CGammaTablePane>("mpaG")->GetUsrGmtData(); }
  std::array<UInt16, 3> Statuses() { return {Graph().red.status, Graph().green.status, Graph().blue.status}; }
  std::string FileName() {
    Str255 text;
    Pane<LEditText>("gmtE")->GetDescriptor(text);
    return platform::pascalToString(text);
  }
  bool ApplyEnabled() { return Pane<LPushButton>("setB")->IsEnabled(); }
  // Tabs are numbered 1 to 3, one for each table.
  void Tab(SInt32 tab) { Pane<LPageController>("tcvC")->SetValue(tab); }
  void Send(MessageT message) { window->ListenToMessage(message, nullptr); }
  void Load(const std::string& name) {
    // The scripted file dialog picks name while msg_Open is handled.
    PickFileDuring(name, [&] { Send(CR220ToneCurveWin::msg_Open); });
  }

  OlderToneCurveCamera camera;
  QuitRecorder owner;
  FileFolder folder;
  std::unique_ptr<CR220ToneCurveWin> window;
};

// Table 2 holds no curve: its tab shows an empty graph and the channel
// pop-up does nothing there; the parameter window learns which exist.
TEST_F(R220ToneCurveWindowTest, TheThreeCurvesAreReadWhenBuilt) {
  Build();
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 1", "get 2", "get 3"}));
  // Items 2, 3 and 4 stand for tables 1, 2 and 3, so only table 2's item reads 0; items 0, 1 and 5
  // are outside that range and read 0.
  const std::pair<UInt32, UInt32> valid[] = {{1, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 0}, {0, 0}};
  for (auto [item, bValid] : valid) EXPECT_EQ(window->GetBValid(item), bValid) << item;

  window->InitializeData();
  // InitializeData makes no driver calls of its own.
  EXPECT_EQ(camera.calls.size(), 3u) << "each showing starts from the curves read";
  EXPECT_EQ(Statuses(), (std::array<UInt16, 3>{1, 1, 1}));
  // Table 1's red y 8192 / 16 = 512, and green's last y 60000 / 16 = 3750.
  EXPECT_EQ(Graph().red.points.point[0][1], 512);
  EXPECT_EQ(Graph().green.points.point[3][1], 3750);

  Tab(2);
  // A tab whose table is invalid shows no channel, and choosing pop-up item 3 does not turn one
  // on.
  EXPECT_EQ(Statuses(), (std::array<UInt16, 3>{0, 0, 0}));
  Pane<LStdPopupMenu>("rgbP")->SetValue(3);
  EXPECT_EQ(Statuses(), (std::array<UInt16, 3>{0, 0, 0}));
  Tab(3);
  // Changing tab resets the pop-up to 1, which shows all three channels.
  EXPECT_EQ(Pane<LStdPopupMenu>("rgbP")->GetValue(), 1);
  // Table 3's last x 64000 / 16 = 4000.
  EXPECT_EQ(Graph().red.points.point[3][0], 4000);
  Pane<LStdPopupMenu>("rgbP")->SetValue(3);
  EXPECT_EQ(Statuses(), (std::array<UInt16, 3>{0, 1, 0}));

  window->Suspend();
  // Suspend disables the pop-up and Resume enables it again.
  EXPECT_FALSE(Pane<LStdPopupMenu>("rgbP")->IsEnabled());
  window->Resume();
  EXPECT_TRUE(Pane<LStdPopupMenu>("rgbP")->IsEnabled());
  EXPECT_EQ(owner.quits, 0);
}

// A file loaded on tab 2 stays with tab 2; Apply writes it as table 2 and
// reads it back; a new showing forgets what was not applied.
TEST_F(R220ToneCurveWindowTest, AFileLoadedOnATabIsAppliedToItsTable) {
  Open();
  folder.Write("curve.tcd", OlderFile());
  Tab(2);
  Load("curve.tcd");
  EXPECT_EQ(FileName(), "curve.tcd");
  EXPECT_TRUE(ApplyEnabled());
  EXPECT_EQ(Graph().red.points.point[1][1], 2048);
  Pane<LStdPopupMenu>("rgbP")->SetValue(2);
  // Pop-up item 2 leaves only red shown; item 3 above left only green.
  EXPECT_EQ(Statuses(), (std::array<UInt16, 3>{1, 0, 0}));

  Tab(1);
  // The loaded file belongs to tab 2: tab 1 shows its table with no file name and Apply disabled,
  // and going back to tab 2 restores the file.
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_EQ(FileName(), "");
  EXPECT_EQ(Graph().red.points.point[0][1], 512);
  Tab(2);
  EXPECT_TRUE(ApplyEnabled());
  EXPECT_EQ(FileName(), "curve.tcd");
  EXPECT_EQ(Graph().red.points.point[1][1], 2048);

  camera.calls.clear();
  Send(CR220ToneCurveWin::msg_Set);
  // Apply writes table 2 and then reads it back, leaving the other tables alone.
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set 2", "get 2"}));
  EXPECT_EQ(camera.tables[1].bValid, 1u);
  EXPECT_EQ(camera.tables[1].red.point[1][1], 32768);
  EXPECT_EQ(camera.tables[1].green.point[3][0], 65535);
  EXPECT_EQ(camera.tables[0].red.point[0][0], 4096) << "table 1 untouched";
  EXPECT_FALSE(ApplyEnabled());
  // After applying, the file is dropped and Apply is disabled again.
  EXPECT_EQ(FileName(), "");
  EXPECT_EQ(window->GetBValid(3), 1u);

  Tab(3);
  Load("curve.tcd");
  window->InitializeData();
  // The file loaded on tab 3 is lost when InitializeData runs again; tab 3 is selected afresh to
  // show the table as read.
  Tab(3);
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_EQ(Graph().red.points.point[3][0], 4000);
  EXPECT_EQ(owner.quits, 0);
}

// Short and foreign files: item 19; unreadable ones: item 25; the run goes
// on and nothing changes.
TEST_F(R220ToneCurveWindowTest, RefusedFilesChangeNothing) {
  Open();
  std::vector<UInt8> shortFile = OlderFile();
  shortFile.resize(99);
  std::vector<UInt8> newer = OlderFile();
  // A 99-byte file and one with byte 3 set to 2 both give message 19.
  newer[3] = 2;
  folder.Write("short.tcd", shortFile);
  folder.Write("newer.tcd", newer);
  for (const char* file : {"short.tcd", "newer.tcd"}) {
    SCOPED_TRACE(file);
    bool shown = false;
    std::string text;
    ScriptedUser user;
    user.pickFile(file).look([&] { shown = true, text = frontAlertText(); }).pressReturn();
    Send(CR220ToneCurveWin::msg_Open);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(shown);
    EXPECT_EQ(text, pluginString(kR220, kMessages, 19));
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(FileName(), "");
    // Still table 1's first red x, 4096 / 16 = 256.
    EXPECT_EQ(Graph().red.points.point[0][0], 256);
  }
  bool shown = false;
  std::string text;
  ScriptedUser user;
  user.look([&] { shown = true, text = frontAlertText(); }).pressReturn();
  // Opening a missing file returns 96 and shows message 25 with no quit.
  EXPECT_EQ(window->Open(folder.SpecOf("missing.tcd"), 1), 96u);
  EXPECT_TRUE(shown);
  EXPECT_EQ(text, pluginString(kR220, kMessages, 25));
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_EQ(owner.quits, 0);
}

// A failed read at construction (the reads stop there), a missing slot, no
// table, a failed write: the status is the run's result, then the quit.
TEST_F(R220ToneCurveWindowTest, AFailedDriverCallEndsTheRun) {
  // getStatus2 makes the read of table 2 fail, setStatus is what the write returns, and result is
  // the status the run is expected to record.
  const struct {
    const char* what;
    bool getSlot, setSlot, noTable, write;
    UInt32 getStatus2, setStatus;
    UInt32 result;
    std::vector<std::string> calls;
  } cases[] = {
      {"read of table 2 fails", true, true, false, false, 0x20000C1, 0, 0x20000C1, {"get 1", "get 2"}},
      {"no read slot", false, true, false, false, 0, 0, 7, {}},
      {"no table", true, true, true, false, 0, 0, 98, {}},
      {"write fails", true, true, false, true, 0, 5, 5, {"set 1"}},
      {"no write slot", true, false, false, true, 0, 0, 7, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    camera.calls.clear();
    // Each case starts from no recorded result and no quits, because the fixture is shared across
    // the loop.
    camera.result.reset();
    camera.getStatus[2] = c.getStatus2;
    owner.quits = 0;
    gDriver = camera.TableDriver(c.getSlot, c.setSlot);
    // Both table functions are removed but setResult is kept, so the status 98 is still recorded.
    if (c.noTable) gDriver = {nullptr, nullptr, gDriver.setResult};
    Build();
    // Write cases must build without quitting, then load a file on tab 1 and apply it.
    if (c.write) {
      EXPECT_EQ(owner.quits, 0);
      window->InitializeData();
      folder.Write("curve.tcd", OlderFile());
      Load("curve.tcd");
      camera.calls.clear();
      camera.setStatus = c.setStatus;
      Send(CR220ToneCurveWin::msg_Set);
      // Reset so later cases' writes succeed.
      camera.setStatus = 0;
    }
    EXPECT_EQ(camera.calls, c.calls);
    EXPECT_EQ(camera.result, c.result);
    EXPECT_EQ(owner.quits, 1);
  }
}

TEST_F(R220ToneCurveWindowTest, ClosingWithALoadedFileAsksFirst) {
  Open();
  // With no file loaded, closing only hides the window without asking.
  Send(CR220ToneCurveWin::msg_Close);
  EXPECT_FALSE(window->IsVisible());
  window->InitializeData();
  window->Show();
  folder.Write("curve.tcd", OlderFile());
  Tab(3);
  Load("curve.tcd");
  // The loaded file is on tab 3 while tab 1 is showing; closing still asks.
  Tab(1);
  bool asked = false;
  std::string text;
  ScriptedUser cancel;
  cancel.look([&] { asked = true, text = frontAlertText(); }).pressEscape();
  Send(CR220ToneCurveWin::msg_Close);
  EXPECT_TRUE(asked);
  EXPECT_EQ(text, pluginString(kR220, kMessages, 5));
  // Escape cancels the close, and the file stays loaded on tab 3.
  EXPECT_TRUE(window->IsVisible());
  Tab(3);
  EXPECT_TRUE(ApplyEnabled());

  ScriptedUser ok;
  ok.pressReturn();
  // Return confirms the close and the window is hidden.
  Send(CR220ToneCurveWin::msg_Close);
  EXPECT_TRUE(ok.finished());
  EXPECT_FALSE(window->IsVisible());
}

}  // namespace
}  // namespace setuitest::r220tonecurvewindow
