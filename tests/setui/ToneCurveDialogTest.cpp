// The newer tone-curve dialog from setui_w12's resources, over a camera of
// the test's own: reading the three tables, the note for a table without a
// curve, the points it checks per model, files refused with their alerts, a
// file loaded through the open dialog and written with Set, closing with a
// loaded table, and failures that end the run.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "EditorDialogFixture.h"
#include "LEditText.h"
#include "LPushButton.h"
#include "LStaticText.h"
#include "LStdPopupMenu.h"
#include "LTabsControl.h"
#include "LWindow.h"
#include "Resources.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "ToneCurveTestSupport.h"
#include "URegistrar.h"
#include "platform/ByteOrder.h"
#include "platform/PascalString.h"
#include "platform/quickdraw/PixelBuffer.h"
#include "platform/quickdraw/Ports.h"
#include "setui/common/ClassRegistration.h"
#include "setui/newer/ToneCurveDialog.h"

namespace setuitest {
namespace {

using camlink::tagDS_DEV_GAMMA_SETTING;
using camlink::tagLUTPOINT;
using setui::newer::CheckedSlots;
using setui::newer::CToneCurveDialog;
using testsupport::ScriptedUser;

// The camera's three tables and what the dialog asked of it.
struct Camera {
  std::array<tagDS_DEV_GAMMA_SETTING, 3> tables{};
  std::array<UInt32, 4> getStatus{};
  UInt32 setStatus = 0;
  std::vector<std::string> calls;
  std::optional<UInt32> result;
};
Camera* gCamera = nullptr;
CheckedSlots gChecked = CheckedSlots::FirstCount;
bool gNoTable = false;

setui::ToneCurveDriver CameraDriver() {
  if (gNoTable) return {};
  return {[](UInt32 size, void* record) -> UInt32 {
            auto* r = static_cast<tagDS_DEV_GAMMA_SETTING*>(record);
            EXPECT_EQ(size, sizeof(tagDS_DEV_GAMMA_SETTING));
            gCamera->calls.push_back("get " + std::to_string(r->tableNumber));
            if (r->tableNumber < 1 || r->tableNumber > 3) return 99;
            if (UInt32 status = gCamera->getStatus[r->tableNumber]) return status;
            *r = gCamera->tables[r->tableNumber - 1];
            return 0;
          },
          [](UInt32, void* record) -> UInt32 {
            auto* r = static_cast<tagDS_DEV_GAMMA_SETTING*>(record);
            gCamera->calls.push_back("set " + std::to_string(r->tableNumber));
            if (gCamera->setStatus) return gCamera->setStatus;
            gCamera->tables[r->tableNumber - 1] = *r;
            return 0;
          },
          [](UInt32 result) { gCamera->result = result; }};
}

tagLUTPOINT Curve(std::initializer_list<std::pair<UInt16, UInt16>> points) {
  tagLUTPOINT lut{};
  for (auto [x, y] : points) {
    lut.point[lut.count][0] = x;
    lut.point[lut.count][1] = y;
    ++lut.count;
  }
  return lut;
}

tagDS_DEV_GAMMA_SETTING GammaSetting(UInt32 number, UInt32 valid, const tagLUTPOINT& red, const tagLUTPOINT& green,
                                     const tagLUTPOINT& blue) {
  return {number, valid, red, green, blue};
}

// A tone-curve file of `version`: red (0, 0)...(255, 200), green and blue
// (0, 30)...(255, 255).
std::vector<UInt8> FileBytes(UInt32 version) {
  std::vector<UInt8> bytes(154);
  platform::BigEndianWriter out(bytes);
  out.u32(version);
  for (UInt16 top : {200, 255, 255}) {
    out.u16(2);
    for (int s = 0; s < 12; ++s) {
      out.u16(s == 0 ? 0 : 255);
      out.u16(s == 0 ? (top == 200 ? 0 : 30) : top);
    }
  }
  return bytes;
}

class ToneCurveDialogTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gCamera = &camera;
    gChecked = CheckedSlots::FirstCount;
    gNoTable = false;
    folder.emplace();
    setui::RegisterFrameworkClasses();
    setui::newer::CGammaTablePane::Register(setui::newer::HiddenGraph::Blank);
    URegistrar::RegisterClass(CToneCurveDialog::class_ID, [](LStream* stream) -> LStreamable* {
      return new CToneCurveDialog(stream, CameraDriver(), gChecked);
    });
    ASSERT_TRUE(OpenPluginResources(kPlugins[0]));
    camera.tables[0] =
        GammaSetting(1, 1, Curve({{0, 0}, {255, 255}}), Curve({{0, 0}, {255, 255}}), Curve({{0, 0}, {255, 255}}));
    camera.tables[2] =
        GammaSetting(3, 1, Curve({{0, 0}, {128, 200}}), Curve({{0, 0}, {255, 255}}), Curve({{0, 50}, {255, 255}}));
  }
  void TearDown() override {
    dialog.reset();
    folder.reset();
    gCamera = nullptr;
    SetuiTest::TearDown();
  }

  UInt32 Open() { return openDialog(dialog, setui::newer::kToneCurveDialogID, &owner); }
  // The graph's pixel at input and output 100, after an update.
  platform::quickdraw::Rgba OnTheDiagonal() {
    dialog->UpdatePort();
    constexpr Rect graph = setui::newer::CGammaTablePane::kGraphFrame;
    return platform::quickdraw::portPixels(GetWindowPort(dialog->GetMacWindowRef()))
        .at(graph.left + 100, graph.bottom - 1 - 100);
  }
  template <typename T>
  T* Pane(const char (&id)[5]) {
    return dynamic_cast<T*>(dialog->FindPaneByID(FOUR_CHAR_CODE(id)));
  }
  std::string Text(const char (&id)[5]) {
    Str255 text;
    Pane<LPane>(id)->GetDescriptor(text);
    return platform::pascalToString(text);
  }
  void WriteFile(const std::string& name, const std::vector<UInt8>& bytes) { folder->Write(name, bytes); }
  // Loads `name` into the table on display through the open dialog.
  void Load(const std::string& name) {
    PickFileDuring(name, [&] { dialog->ListenToMessage(CToneCurveDialog::msg_Open, nullptr); });
  }

  Camera camera;
  QuitRecorder owner;
  std::unique_ptr<CToneCurveDialog> dialog;
  std::optional<FileFolder> folder;
};

// Table 2 holds no curve: its tab shows the note, the channel pop-up does
// nothing there, and its availability bit stays clear.
TEST_F(ToneCurveDialogTest, ATableWithoutACurveShowsTheNote) {
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 1", "get 2", "get 3"}));
  EXPECT_EQ(dialog->CheckToneCurveData(), 0b101u);
  EXPECT_TRUE(Pane<LPane>("mpaG")->IsVisible());
  EXPECT_FALSE(Pane<LPane>("sTXT")->IsVisible());
  EXPECT_EQ(Text("sTXT"), pluginString(kPlugins[0], 300, 4));
  EXPECT_FALSE(Pane<LPushButton>("setB")->IsEnabled());

  Pane<LTabsControl>("tcvC")->SetValue(2);
  EXPECT_FALSE(Pane<LPane>("mpaG")->IsVisible());
  EXPECT_TRUE(Pane<LPane>("sTXT")->IsVisible());
  Pane<LStdPopupMenu>("rgbP")->SetValue(2);
  EXPECT_FALSE(Pane<LPane>("mpaG")->IsVisible());
  Pane<LTabsControl>("tcvC")->SetValue(3);
  EXPECT_TRUE(Pane<LPane>("mpaG")->IsVisible());
  EXPECT_EQ(Pane<LStdPopupMenu>("rgbP")->GetValue(), 1);

  dialog->Suspend();
  EXPECT_FALSE(Pane<LStdPopupMenu>("rgbP")->IsEnabled());
  dialog->Resume();
  EXPECT_TRUE(Pane<LStdPopupMenu>("rgbP")->IsEnabled());
}

// Table 1 holds three equal channels: one dark curve for all channels,
// the red one alone in red, the blue one alone in blue.
TEST_F(ToneCurveDialogTest, EqualChannelsShowOneDarkCurveUntilAChannelIsChosen) {
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(OnTheDiagonal(), (platform::quickdraw::Rgba{0, 0, 0, 255}));
  Pane<LStdPopupMenu>("rgbP")->SetValue(2);
  EXPECT_EQ(OnTheDiagonal(), (platform::quickdraw::Rgba{255, 0, 0, 255}));
  Pane<LStdPopupMenu>("rgbP")->SetValue(4);
  EXPECT_EQ(OnTheDiagonal(), (platform::quickdraw::Rgba{0, 0, 0xC0, 255}));
}

// Three red points with x 300 in the fourth slot: setui_w12 draws the
// curves, setui_r230 leaves the graph empty.
TEST_F(ToneCurveDialogTest, AStraySlotEmptiesTheGraphOnlyWhereAllSlotsAreChecked) {
  tagLUTPOINT red = Curve({{0, 0}, {100, 100}, {255, 255}});
  red.point[3][0] = 300;
  camera.tables[0].red = red;
  for (CheckedSlots checked : {CheckedSlots::FirstCount, CheckedSlots::All}) {
    gChecked = checked;
    ASSERT_EQ(Open(), 0u);
    EXPECT_TRUE(Pane<LPane>("mpaG")->IsVisible());
    EXPECT_EQ(OnTheDiagonal() == platform::quickdraw::kWhitePixel, checked == CheckedSlots::All);
  }
}

TEST_F(ToneCurveDialogTest, TheFirstFailedReadStopsTheReadsAndIsAnswered) {
  camera.getStatus[2] = 5;
  EXPECT_EQ(Open(), 5u);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 1", "get 2"}));
  EXPECT_EQ(dialog->CheckToneCurveData(), 0b1u);
}

// setui_w12 checks the first `count` slots, setui_r230 all twelve.
TEST_F(ToneCurveDialogTest, PointsAreCheckedAsTheModelDoes) {
  tagLUTPOINT strayFourth = Curve({{0, 0}, {100, 100}, {255, 255}});
  strayFourth.point[3][0] = 300;
  tagLUTPOINT twelve{};
  twelve.count = 12;
  tagLUTPOINT thirteen = twelve;
  thirteen.count = 13;
  const struct {
    const char* what;
    tagLUTPOINT points;
    UInt32 firstCount, all;
  } cases[] = {
      {"a line", Curve({{0, 0}, {255, 255}}), 0, 0},
      {"x 300 in the fourth slot of three points", strayFourth, 0, 96},
      {"y 256 within the count", Curve({{0, 0}, {255, 256}}), 96, 96},
      {"one point", Curve({{0, 0}}), 96, 96},
      {"twelve points", twelve, 0, 0},
      {"thirteen points", thirteen, 96, 96},
  };
  for (CheckedSlots checked : {CheckedSlots::FirstCount, CheckedSlots::All}) {
    gChecked = checked;
    Open();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(dialog->CheckParam(c.points), checked == CheckedSlots::All ? c.all : c.firstCount);
    }
  }
}

// Files it cannot read or that are no tone-curve files of this generation
// are refused with their alerts; the table stays as it was.
TEST_F(ToneCurveDialogTest, FilesAreRefusedWithTheirAlerts) {
  ASSERT_EQ(Open(), 0u);
  std::vector<UInt8> shortFile = FileBytes(2);
  shortFile.resize(153);
  WriteFile("older.tcd", FileBytes(1));
  WriteFile("short.tcd", shortFile);
  const struct {
    const char* file;
    SInt16 item;
  } cases[] = {{"older.tcd", 19}, {"short.tcd", 19}, {"missing.tcd", 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string shown;
    ScriptedUser user;
    user.look([&] { shown = frontAlertText(); }).pressReturn();
    EXPECT_EQ(dialog->Open(folder->SpecOf(c.file), 1), 96u);
    EXPECT_EQ(shown, pluginString(kPlugins[0], 300, c.item));
    EXPECT_EQ(Text("gmtE"), "");
  }
  dialog->ListenToMessage(CToneCurveDialog::msg_Set, nullptr);
  EXPECT_EQ(camera.tables[0].red.count, 2);
}

// A file goes into the table on display only; Set writes it and reads it
// back, and the Set button goes off again.
TEST_F(ToneCurveDialogTest, ALoadedFileIsWrittenWithSet) {
  ASSERT_EQ(Open(), 0u);
  WriteFile("curve.TCD", FileBytes(2));
  Load("curve.TCD");
  EXPECT_EQ(Text("gmtE"), "curve.TCD");
  EXPECT_TRUE(Pane<LPushButton>("setB")->IsEnabled());
  Pane<LTabsControl>("tcvC")->SetValue(3);
  EXPECT_EQ(Text("gmtE"), "");
  EXPECT_FALSE(Pane<LPushButton>("setB")->IsEnabled());
  Pane<LTabsControl>("tcvC")->SetValue(1);
  EXPECT_TRUE(Pane<LPushButton>("setB")->IsEnabled());

  camera.calls.clear();
  dialog->ListenToMessage(CToneCurveDialog::msg_Set, nullptr);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set 1", "get 1"}));
  EXPECT_EQ(camera.tables[0].valid, 1u);
  EXPECT_EQ(camera.tables[0].red.point[1][1], 200);
  EXPECT_EQ(camera.tables[0].green.point[0][1], 30);
  EXPECT_EQ(camera.tables[2].red.point[1][0], 128) << "table 3 untouched";
  EXPECT_FALSE(Pane<LPushButton>("setB")->IsEnabled());
  EXPECT_EQ(owner.quits, 0);
}

// Closing with a loaded table asks; anything but OK keeps the dialog and
// the table loaded.
TEST_F(ToneCurveDialogTest, ClosingWithALoadedTableAsksFirst) {
  ASSERT_EQ(Open(), 0u);
  WriteFile("curve.tcd", FileBytes(2));
  Load("curve.tcd");
  std::string shown;
  ScriptedUser cancel;
  cancel.look([&] { shown = frontAlertText(); }).pressEscape();
  dialog->ListenToMessage(CToneCurveDialog::msg_Close, nullptr);
  EXPECT_EQ(shown, pluginString(kPlugins[0], 300, 7));
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_TRUE(Pane<LPushButton>("setB")->IsEnabled());
  ScriptedUser ok;
  ok.pressReturn();
  dialog->ListenToMessage(CToneCurveDialog::msg_Close, nullptr);
  EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(ToneCurveDialogTest, AFailedWriteEndsTheRunWithItsStatus) {
  ASSERT_EQ(Open(), 0u);
  WriteFile("curve.tcd", FileBytes(2));
  Load("curve.tcd");
  camera.setStatus = 7;
  dialog->ListenToMessage(CToneCurveDialog::msg_Set, nullptr);
  EXPECT_EQ(camera.result, 7u);
  EXPECT_EQ(owner.quits, 1);
}

TEST_F(ToneCurveDialogTest, NoDriverTableEndsTheRunWith98) {
  gNoTable = true;
  dialog.reset(dynamic_cast<CToneCurveDialog*>(LWindow::CreateWindow(setui::newer::kToneCurveDialogID, &owner)));
  EXPECT_EQ(owner.quits, 1);
  // Whatever its owner does next reaches no driver.
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->InitializeData(), 98u);
  EXPECT_EQ(dialog->OnGetGammaLookupTable(4), 99u);
}

}  // namespace
}  // namespace setuitest
