// setui_r210's user tone-curve window from the plug-in's own resources over
// a camera of the test's own: the camera's curve read and shown, a file
// opened through the open dialog and written with 'Bset', files refused,
// failed driver calls ending the run, and closing with an unwritten file.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LEditText.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "OlderToneCurveCamera.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "ToneCurveTestSupport.h"
#include "URegistrar.h"
#include "platform/PascalString.h"
#include "setui/common/ClassRegistration.h"
#include "setui/older/UsrGammaTableWin.h"

namespace setuitest::r210tonecurvewindow {
namespace {

using setui::older::CUsrGammaTableWin;
using testsupport::ScriptedUser;

constexpr const Plugin& kR210 = kPlugins[3];
constexpr ResIDT kMessages = 130;

setui::ToneCurveDriver gDriver;

class R210ToneCurveWindowTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gDriver = camera.Driver();
    setui::RegisterFrameworkClasses();
    RegisterClass_(setui::older::CGammaTablePane);
    URegistrar::RegisterClass(CUsrGammaTableWin::class_ID,
                              [](LStream* stream) -> LStreamable* { return new CUsrGammaTableWin(stream, gDriver); });
    ASSERT_TRUE(OpenPluginResources(kR210));
    camera.tables[0] = Record(1, 1, {{{4096, 8192}, {16384, 20000}, {32768, 40000}, {49152, 60000}}});
  }
  void TearDown() override {
    window.reset();
    gDriver = {};
    SetuiTest::TearDown();
  }

  // Built hidden, as the processing-parameter window builds it, then set
  // up and shown as its button does.
  void Open() {
    window.reset(dynamic_cast<CUsrGammaTableWin*>(LWindow::CreateWindow(setui::older::kUsrGammaTableWinID, &owner)));
    ASSERT_NE(window, nullptr);
    window->SetUp();
    window->Show();
  }
  template <typename T>
  T* Pane(const char (&id)[5]) {
    return dynamic_cast<T*>(window->FindPaneByID(FOUR_CHAR_CODE(id)));
  }
  setui::older::USR_GMT_RGB& Graph() { return *Pane<setui::older::CGammaTablePane>("Gmpa")->GetUsrGmtData(); }
  std::string FileName() {
    Str255 text;
    Pane<LEditText>("Egmt")->GetDescriptor(text);
    return platform::pascalToString(text);
  }
  bool SetEnabled() { return Pane<LPushButton>("Bset")->IsEnabled(); }
  void Send(MessageT message) { window->ListenToMessage(message, nullptr); }
  void Load(const std::string& name) {
    PickFileDuring(name, [&] { Send(CUsrGammaTableWin::msg_Open); });
  }
  // The text of the alert `action` shows, answered with Return.
  std::optional<std::string> AlertDuring(const std::function<void()>& action) {
    std::optional<std::string> shown;
    ScriptedUser user;
    user.look([&] { shown = frontAlertText(); }).pressReturn();
    action();
    return shown;
  }

  OlderToneCurveCamera camera;
  QuitRecorder owner;
  FileFolder folder;
  std::unique_ptr<CUsrGammaTableWin> window;
};

// A file of the newer plug-ins' format and one of the older format: the
// points are values 4096...65536 and -16.
std::vector<UInt8> OlderFile() {
  return OlderToneCurveFileBytes(1, {{{0, 4096}, {16384, 65535}, {32768, 65536}, {65535, -16}}},
                                 {{{0, 0}, {8192, 8192}, {16384, 16384}, {65535, 65535}}},
                                 {{{0, 16}, {4096, 4096}, {32768, 32768}, {65535, 65535}}});
}

TEST_F(R210ToneCurveWindowTest, TheCamerasCurveIsReadAndShown) {
  Open();
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 1"}));
  EXPECT_EQ(window->GetGmtBValid(), 1u);
  for (const auto* channel : {&Graph().red, &Graph().green, &Graph().blue}) {
    EXPECT_EQ(channel->status, 1);
    EXPECT_EQ(channel->points.point[0][0], 256);
    EXPECT_EQ(channel->points.point[0][1], 512);
    EXPECT_EQ(channel->points.point[3][1], 3750);
  }
  EXPECT_EQ(Graph().green.colour.green, 0xC000);
  EXPECT_FALSE(SetEnabled());
  EXPECT_EQ(FileName(), "");

  // Item 3 shows the green curve alone; item 1 all three again.
  Pane<LPopupButton>("Prgb")->SetValue(3);
  EXPECT_EQ((std::array{Graph().red.status, Graph().green.status, Graph().blue.status}),
            (std::array<UInt16, 3>{0, 1, 0}));
  Pane<LPopupButton>("Prgb")->SetValue(1);
  EXPECT_EQ((std::array{Graph().red.status, Graph().green.status, Graph().blue.status}),
            (std::array<UInt16, 3>{1, 1, 1}));
  EXPECT_EQ(owner.quits, 0);
}

TEST_F(R210ToneCurveWindowTest, ACameraWithoutAUserCurveShowsNone) {
  camera.tables[0].bValid = 0;
  Open();
  EXPECT_EQ(window->GetGmtBValid(), 0u);
  EXPECT_EQ(Graph().red.status, 0);
  Pane<LPopupButton>("Prgb")->SetValue(2);
  EXPECT_EQ((std::array{Graph().red.status, Graph().green.status, Graph().blue.status}),
            (std::array<UInt16, 3>{0, 0, 0}));
  EXPECT_EQ(owner.quits, 0);
}

// The file's values reach the graph shifted and the camera cut to 16 bits;
// after the write the camera's curve is read back and 'Bset' goes off.
TEST_F(R210ToneCurveWindowTest, AnOpenedFileIsShownAndWrittenWithSet) {
  Open();
  folder.Write("curve.TCD", OlderFile());
  Load("curve.TCD");
  EXPECT_EQ(FileName(), "curve.TCD");
  EXPECT_TRUE(SetEnabled());
  EXPECT_EQ(Graph().red.points.point[0][1], 256);
  EXPECT_EQ(Graph().red.points.point[1][1], 4095);
  EXPECT_EQ(Graph().red.points.point[2][1], 4096);
  EXPECT_EQ(Graph().red.points.point[3][1], 65535);
  EXPECT_EQ(Graph().blue.points.point[0][1], 1);
  EXPECT_EQ(camera.tables[0].red.point[0][0], 4096) << "nothing written yet";

  camera.calls.clear();
  Send(CUsrGammaTableWin::msg_Set);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set 1", "get 1"}));
  const tagDS_DEV_GAMMA_LUT_R210& written = camera.tables[0];
  EXPECT_EQ(written.bValid, 1u);
  EXPECT_EQ(written.red.point[1][1], 65535);
  EXPECT_EQ(written.red.point[2][1], 0);
  EXPECT_EQ(written.red.point[3][1], 65520);
  EXPECT_EQ(written.green.point[1][0], 8192);
  EXPECT_FALSE(SetEnabled());
  EXPECT_EQ(FileName(), "");
  EXPECT_EQ(Graph().red.points.point[3][1], 4095) << "the curve as read back";
  EXPECT_EQ(owner.quits, 0);
}

// Short, foreign and unreadable files are refused with item 19 and change
// nothing.
TEST_F(R210ToneCurveWindowTest, RefusedFilesChangeNothing) {
  Open();
  std::vector<UInt8> shortFile = OlderFile();
  shortFile.resize(99);
  std::vector<UInt8> newer = OlderFile();
  newer[3] = 2;
  folder.Write("short.tcd", shortFile);
  folder.Write("newer.tcd", newer);
  for (const char* file : {"short.tcd", "newer.tcd"}) {
    SCOPED_TRACE(file);
    std::optional<std::string> shown;
    ScriptedUser user;
    user.pickFile(file).look([&] { shown = frontAlertText(); }).pressReturn();
    Send(CUsrGammaTableWin::msg_Open);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown, pluginString(kR210, kMessages, 19));
    EXPECT_FALSE(SetEnabled());
    EXPECT_EQ(FileName(), "");
    EXPECT_EQ(Graph().red.points.point[0][0], 256);
  }
  EXPECT_EQ(AlertDuring([&] { EXPECT_FALSE(window->Open(folder.SpecOf("missing.tcd"))); }),
            pluginString(kR210, kMessages, 19));
  EXPECT_FALSE(SetEnabled());
  EXPECT_EQ(owner.quits, 0);
}

// A failed read or write, or a missing slot: the status is the run's
// result, alert 131 with item 9, the quit command; no read after a failed
// write.
TEST_F(R210ToneCurveWindowTest, AFailedDriverCallEndsTheRun) {
  const struct {
    const char* what;
    bool getSlot, setSlot;
    UInt32 getStatus, setStatus;
    bool write;
    UInt32 result;
    std::vector<std::string> calls;
  } cases[] = {
      {"read fails", true, true, 0x20000C1, 0, false, 0x20000C1, {"get 1"}},
      {"no read slot", false, true, 0, 0, false, 7, {}},
      {"write fails", true, true, 0, 5, true, 5, {"set 1"}},
      {"no write slot", true, false, 0, 0, true, 7, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    camera = {};
    camera.tables[0] = Record(1, 1, {});
    owner.quits = 0;
    gDriver = camera.TableDriver(c.getSlot, c.setSlot);
    if (c.write) {
      Open();
      folder.Write("curve.tcd", OlderFile());
      Load("curve.tcd");
      camera.calls.clear();
      camera.setStatus = c.setStatus;
      EXPECT_EQ(AlertDuring([&] { Send(CUsrGammaTableWin::msg_Set); }), pluginString(kR210, kMessages, 9));
    } else {
      camera.getStatus[1] = c.getStatus;
      EXPECT_EQ(AlertDuring([&] { Open(); }), pluginString(kR210, kMessages, 9));
      EXPECT_EQ(window->GetGmtBValid(), 0u);
    }
    EXPECT_EQ(camera.calls, c.calls);
    EXPECT_EQ(camera.result, c.result);
    EXPECT_EQ(owner.quits, 1);
  }
}

// With an unwritten file 'Bclo' (or Return) asks: Cancel keeps the window
// and the file, OK hides it. Without one it hides at once.
TEST_F(R210ToneCurveWindowTest, ClosingWithAnUnwrittenFileAsksFirst) {
  Open();
  Send(CUsrGammaTableWin::msg_Close);
  EXPECT_FALSE(window->IsVisible());
  window->Show();
  folder.Write("curve.tcd", OlderFile());
  Load("curve.tcd");
  std::optional<std::string> shown;
  ScriptedUser cancel;
  cancel.look([&] { shown = frontAlertText(); }).pressEscape();
  Send(CUsrGammaTableWin::msg_Close);
  EXPECT_EQ(shown, pluginString(kR210, kMessages, 5));
  EXPECT_TRUE(window->IsVisible());
  EXPECT_TRUE(SetEnabled());
  EXPECT_EQ(FileName(), "curve.tcd");

  ScriptedUser ok;
  ok.pressReturn();
  EventRecord returnKey{};
  returnKey.what = keyDown;
  returnKey.message = '\r';
  EXPECT_TRUE(window->HandleKeyPress(returnKey));
  EXPECT_TRUE(ok.finished());
  EXPECT_FALSE(window->IsVisible());
}

}  // namespace
}  // namespace setuitest::r210tonecurvewindow
