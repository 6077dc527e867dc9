// The newer white-balance dialog from the plug-ins' resources, over a
// camera of the test's own: the entries as rows, choosing a row, a caption
// typed, a file read for an entry and registered, Delete (also of the entry
// personal function 25 uses), pending changes when another row is chosen or
// the dialog closes, files refused with their alerts, and failures that end
// the run. setui_w12 and setui_r230 share the design; the table of models
// holds where they differ (file version, where the flags live).
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditorDialogFixture.h"
#include "FrontWindow.h"
#include "LEditText.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "LTableView.h"
#include "LWindow.h"
#include "PluginMessages.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "ToneCurveTestSupport.h"
#include "URegistrar.h"
#include "platform/ByteOrder.h"
#include "platform/PascalString.h"
#include "setui/common/ClassRegistration.h"
#include "setui/common/OrvaTextColumn.h"
#include "setui/newer/WhiteBalanceDialog.h"
#include "sim/ReflexPersonalFunctions.h"
#include "sim/ReflexWhiteBalance.h"

// A namespace of its own: the test program is built as one unit.
namespace setuitest::whitebalance {
namespace {

using camlink::dsWHITE_BALANCE_PARAMS2;
using setui::newer::CWhiteBalanceDialog;
using testsupport::ScriptedUser;

// What a person reads in the alerts the dialog shows.
constexpr const char* kDeleteUsedText =
    "Personal function 25 uses this white balance. Delete it anyway? Personal function 25 is then written again.";
constexpr const char* kPendingText =
    "The white balance of this register has changed. Register it before choosing another?";
constexpr const char* kWrongFileText = "This file is not a file of this camera, or it is damaged.";
constexpr const char* kUnreadableText = "The file could not be read.";
std::string DeleteText(int entry) { return "Delete the white balance \"PC-" + std::to_string(entry) + "\"?"; }

struct Model {
  const Plugin& plugin;
  UInt32 fileVersion;
  UInt32 otherVersion;
};
const Model kModels[] = {{kPlugins[0], 3, 2}, {kPlugins[1], 2, 3}};

// The camera's three entries and what the dialog asked of it.
struct Camera {
  std::array<dsWHITE_BALANCE_PARAMS2, 3> entries{};
  std::array<UInt32, 4> getStatus{};
  UInt32 setStatus = 0;
  std::vector<std::string> calls;
  std::optional<UInt32> result;
};
Camera* gCamera = nullptr;
const Model* gModel = &kModels[0];
bool gNoTable = false;

setui::RecordDriver CameraDriver() {
  if (gNoTable) return {};
  return {[](UInt32 size, void* record) -> UInt32 {
            auto* entry = static_cast<dsWHITE_BALANCE_PARAMS2*>(record);
            EXPECT_EQ(size, 48u);
            gCamera->calls.push_back("get " + std::to_string(entry->registerNumber));
            if (entry->registerNumber < 1 || entry->registerNumber > 3) return 0x21;
            if (UInt32 status = gCamera->getStatus[entry->registerNumber]) return status;
            *entry = gCamera->entries[entry->registerNumber - 1];
            return 0;
          },
          [](UInt32 size, void* record) -> UInt32 {
            auto* entry = static_cast<dsWHITE_BALANCE_PARAMS2*>(record);
            EXPECT_EQ(size, 48u);
            gCamera->calls.push_back("set " + std::to_string(entry->registerNumber));
            if (gCamera->setStatus) return gCamera->setStatus;
            gCamera->entries[entry->registerNumber - 1] = *entry;
            return 0;
          },
          [](UInt32 result) { gCamera->result = result; }};
}

dsWHITE_BALANCE_PARAMS2 Entry(UInt32 number, UInt32 registered, const std::string& caption, UInt8 firstByte) {
  dsWHITE_BALANCE_PARAMS2 entry{number, registered, {}, {}};
  caption.copy(entry.caption, sizeof entry.caption);
  for (UInt8 i = 0; i < 8; ++i) entry.data[i] = UInt8(firstByte + i);
  return entry;
}

std::string CaptionOf(const dsWHITE_BALANCE_PARAMS2& entry) {
  return std::string(entry.caption, strnlen(entry.caption, sizeof entry.caption));
}

std::vector<UInt8> DataOf(const dsWHITE_BALANCE_PARAMS2& entry) {
  return std::vector<UInt8>(std::begin(entry.data), std::end(entry.data));
}

// A white-balance file: the version, then the data bytes `firstByte`,
// `firstByte` + 1, ...; `size` bytes in all (zeros past the data).
std::vector<UInt8> FileBytes(UInt32 version, UInt8 firstByte, std::size_t size = 12) {
  std::vector<UInt8> bytes(std::max<std::size_t>(size, 12));
  platform::BigEndianWriter out(bytes);
  out.u32(version);
  for (UInt8 i = 0; i < 8; ++i) out.u8(UInt8(firstByte + i));
  bytes.resize(size);
  return bytes;
}

// The texts of the list's rows.
std::vector<std::string> RowsOf(LTableView* table) {
  TableIndexT rows, cols;
  table->GetTableSize(rows, cols);
  std::vector<std::string> texts;
  for (TableIndexT row = 1; row <= rows; ++row) {
    char text[1024];
    UInt32 size = sizeof text;
    table->GetCellData({row, 1}, text, size);
    texts.emplace_back(text, size);
  }
  return texts;
}

// Personal function 25 as the page answers for it.
struct PersonalFunction25 : setui::newer::WhiteBalanceUser {
  UInt32 CheckPFn25_ForWhiteBalance() const override { return used; }
  UInt32 SetPFn25_ForWhiteBalance() override {
    ++rewrites;
    return rewriteStatus;
  }
  UInt32 used = 0;
  int rewrites = 0;
  UInt32 rewriteStatus = 0;
};

class WhiteBalanceDialogTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gCamera = &camera;
    gNoTable = false;
    folder.emplace();
    setui::RegisterFrameworkClasses();
    RegisterClass_(setui::COrvaTextColumn);
    URegistrar::RegisterClass(CWhiteBalanceDialog::class_ID, [](LStream* stream) -> LStreamable* {
      return new CWhiteBalanceDialog(stream, CameraDriver(), gModel->fileVersion);
    });
    camera.entries = {Entry(1, 1, "Studio", 0x10), Entry(2, 0, "", 0), Entry(3, 0, "", 0)};
    UseModel(kModels[0]);
  }
  void TearDown() override {
    dialog.reset();
    folder.reset();
    gCamera = nullptr;
    SetuiTest::TearDown();
  }

  void UseModel(const Model& model) {
    gModel = &model;
    ASSERT_TRUE(OpenPluginResources(model.plugin));
  }
  UInt32 Open() {
    return openDialog<CWhiteBalanceDialog>(dialog, setui::newer::kWhiteBalanceDialogID, &owner,
                                           [this](CWhiteBalanceDialog& opened) { opened.TransferPFViewPointer(&pf25); });
  }
  template <typename T = LPane>
  T* Pane(const char (&id)[5]) {
    return dynamic_cast<T*>(dialog->FindPaneByID(FOUR_CHAR_CODE(id)));
  }
  std::string Text(const char (&id)[5]) {
    Str255 text;
    Pane(id)->GetDescriptor(text);
    return platform::pascalToString(text);
  }
  std::vector<std::string> Rows() { return RowsOf(Pane<LTableView>("Tpcc")); }
  TableIndexT Selected() { return Pane<setui::COrvaTextColumn>("Tpcc")->GetSelectedCell().row; }
  void Choose(TableIndexT row) { Pane<setui::COrvaTextColumn>("Tpcc")->SelectCell({row, 1}); }
  // The caption field as the person leaves it: its text, and the change it
  // tells.
  void TypeCaption(const std::string& text) {
    Str255 caption;
    platform::setPascal(caption, text);
    Pane<LEditText>("Ecap")->SetDescriptor(caption);
    dialog->ListenToMessage(CWhiteBalanceDialog::msg_Caption, nullptr);
  }
  bool Enabled(const char (&id)[5]) { return Pane<LPushButton>(id)->IsEnabled(); }
  void Send(MessageT message) { dialog->ListenToMessage(message, nullptr); }
  void ReadFile(const std::string& name) {
    PickFileDuring(name, [&] { Send(CWhiteBalanceDialog::msg_Open); });
  }
  // Runs `action` while the person reads the alert (kept in `shown`) and
  // answers it with the button of `answer`.
  void AnswerAlert(const std::function<void()>& action, const char (&answer)[5], std::string* shown = nullptr) {
    ScriptedUser user;
    user.look([shown] {
      if (shown) *shown = frontAlertText();
    });
    ClickPane(user, answer);
    action();
    EXPECT_TRUE(user.finished());
  }

  Camera camera;
  PersonalFunction25 pf25;
  QuitRecorder owner;
  std::unique_ptr<CWhiteBalanceDialog> dialog;
  std::optional<FileFolder> folder;
};

// Opening reads the three entries and shows each as a row; the first is
// chosen: its caption shown, Delete on (it is registered), Register off.
// A caption of all 32 bytes has no terminating zero.
TEST_F(WhiteBalanceDialogTest, OpeningShowsTheEntriesAndChoosesTheFirst) {
  camera.entries[2] = Entry(3, 1, std::string(32, 'x'), 0x30);
  for (const Model& model : kModels) {
    SCOPED_TRACE(model.plugin.name);
    UseModel(model);
    camera.calls.clear();
    ASSERT_EQ(Open(), 0u);
    EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 1", "get 2", "get 3"}));
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"PC-1: Studio", "PC-2: (not registered)", "PC-3: " + std::string(32, 'x')}));
    EXPECT_EQ(dialog->CheckWhiteBalanceSetting(), 0b101u);
    EXPECT_EQ(Selected(), 1u);
    EXPECT_EQ(Text("Ecap"), "Studio");
    EXPECT_EQ(Text("Ewbd"), "");
    EXPECT_TRUE(Enabled("Bdel"));
    EXPECT_FALSE(Enabled("Breg"));
    Choose(2);
    EXPECT_EQ(Text("Ecap"), "");
    EXPECT_FALSE(Enabled("Bdel"));
    Choose(3);
    EXPECT_EQ(Text("Ecap"), std::string(32, 'x'));
    EXPECT_EQ(owner.quits, 0);
  }
}

// A caption is shown as it is, also when it holds what a format would
// take for conversions.
TEST_F(WhiteBalanceDialogTest, ACaptionIsNeverAFormat) {
  camera.entries[1] = Entry(2, 1, "100% %s %d %n", 0x20);
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(Rows()[1], "PC-2: 100% %s %d %n");
  Choose(2);
  EXPECT_EQ(Text("Ecap"), "100% %s %d %n");
  EXPECT_EQ(dialog->CheckWhiteBalanceSetting(), 0b011u);
}

// A new caption for a registered entry enables Register, which writes the
// caption, keeps the entry's data and reads the entry back.
TEST_F(WhiteBalanceDialogTest, ANewCaptionIsRegisteredWithTheEntrysData) {
  ASSERT_EQ(Open(), 0u);
  TypeCaption("Tungsten");
  EXPECT_TRUE(Enabled("Breg"));
  camera.calls.clear();
  Send(CWhiteBalanceDialog::msg_Register);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set 1", "get 1"}));
  EXPECT_EQ(CaptionOf(camera.entries[0]), "Tungsten");
  EXPECT_EQ(camera.entries[0].registered, 1u);
  EXPECT_EQ(DataOf(camera.entries[0]), (std::vector<UInt8>{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}));
  EXPECT_EQ(Rows()[0], "PC-1: Tungsten");
  EXPECT_FALSE(Enabled("Breg"));
  EXPECT_TRUE(Enabled("Bdel"));
  EXPECT_EQ(owner.quits, 0);
}

// A caption typed for a free entry leaves Register off until a file is
// read for it; the caption typed first stays, the file's bytes after its
// version become the entry's data, and a caption longer than 32 bytes is
// cut to 32 without a terminating zero.
TEST_F(WhiteBalanceDialogTest, AFreeEntryIsRegisteredFromAFile) {
  for (const Model& model : kModels) {
    SCOPED_TRACE(model.plugin.name);
    UseModel(model);
    ASSERT_EQ(Open(), 0u);
    Choose(2);
    const std::string caption = "A caption of more than thirty-two bytes";
    TypeCaption(caption);
    EXPECT_FALSE(Enabled("Breg"));
    folder->Write("daylight.wbd", FileBytes(model.fileVersion, 0xA0, 40));
    ReadFile("daylight.wbd");
    EXPECT_EQ(Text("Ewbd"), "daylight.wbd");
    EXPECT_EQ(Text("Ecap"), caption);
    EXPECT_TRUE(Enabled("Breg"));
    EXPECT_FALSE(Enabled("Bdel"));
    Send(CWhiteBalanceDialog::msg_Register);
    EXPECT_EQ(camera.entries[1].registered, 1u);
    EXPECT_EQ(std::string(camera.entries[1].caption, 32), caption.substr(0, 32));
    EXPECT_EQ(DataOf(camera.entries[1]), (std::vector<UInt8>{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}));
    EXPECT_EQ(Rows()[1], "PC-2: " + caption.substr(0, 32));
    EXPECT_TRUE(Enabled("Bdel"));
    camera.entries[1] = Entry(2, 0, "", 0);
  }
}

// A file read before any caption was typed gives its name as caption.
TEST_F(WhiteBalanceDialogTest, AFilesNameBecomesTheCaptionOfAnEntryWithout) {
  ASSERT_EQ(Open(), 0u);
  Choose(3);
  folder->Write("shade.WBD", FileBytes(3, 1));
  ReadFile("shade.WBD");
  EXPECT_EQ(Text("Ecap"), "shade.WBD");
  Send(CWhiteBalanceDialog::msg_Register);
  EXPECT_EQ(CaptionOf(camera.entries[2]), "shade.WBD");
}

// Files that cannot be read, are shorter than 12 bytes or carry another
// version (the other plug-in's included) are refused with their alerts;
// nothing changes and Register stays off. A longer file is read for its
// first 12 bytes.
TEST_F(WhiteBalanceDialogTest, FilesAreRefusedWithTheirAlerts) {
  for (const Model& model : kModels) {
    SCOPED_TRACE(model.plugin.name);
    UseModel(model);
    ASSERT_EQ(Open(), 0u);
    Choose(2);
    std::vector<UInt8> littleEndian = FileBytes(0, 1);
    littleEndian[0] = UInt8(model.fileVersion);
    folder->Write("short.wbd", FileBytes(model.fileVersion, 1, 11));
    folder->Write("other.wbd", FileBytes(model.otherVersion, 1));
    folder->Write("older.wbd", FileBytes(1, 1, 100));
    folder->Write("swapped.wbd", littleEndian);
    folder->Write("huge.wbd", FileBytes(0xFFFFFFFF, 1));
    const struct {
      const char* file;
      UInt32 status;
      const char* alert;
    } cases[] = {{"short.wbd", 44, kWrongFileText},   {"other.wbd", 44, kWrongFileText},
                 {"older.wbd", 44, kWrongFileText},   {"swapped.wbd", 44, kWrongFileText},
                 {"huge.wbd", 44, kWrongFileText},    {"missing.wbd", 98, kUnreadableText}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.file);
      std::string shown;
      UInt32 status = 0;
      AnswerAlert([&] { status = dialog->Open(folder->SpecOf(c.file)); }, "begs", &shown);
      EXPECT_EQ(status, c.status);
      EXPECT_EQ(shown, c.alert);
      EXPECT_EQ(Text("Ewbd"), "");
      EXPECT_EQ(Text("Ecap"), "");
      EXPECT_FALSE(Enabled("Breg"));
    }
    folder->Write("long.wbd", FileBytes(model.fileVersion, 0x51, 4096));
    EXPECT_EQ(dialog->Open(folder->SpecOf("long.wbd")), 0u);
    EXPECT_EQ(Text("Ewbd"), "long.wbd");
  }
}

// A refused file leaves the file read before as the one Register sends.
TEST_F(WhiteBalanceDialogTest, ARefusedFileKeepsTheFileReadBefore) {
  ASSERT_EQ(Open(), 0u);
  Choose(2);
  folder->Write("good.wbd", FileBytes(3, 0x40));
  folder->Write("bad.wbd", FileBytes(2, 0x90));
  ReadFile("good.wbd");
  ScriptedUser user;
  user.pickFile("bad.wbd").pressReturn();
  Send(CWhiteBalanceDialog::msg_Open);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(Text("Ewbd"), "good.wbd");
  Send(CWhiteBalanceDialog::msg_Register);
  EXPECT_EQ(DataOf(camera.entries[1]), (std::vector<UInt8>{0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}));
}

// Another row chosen with changes pending asks: Register writes them into
// the row chosen before and shows the new row; Cancel goes back to the row
// chosen before; Don't Register drops them and shows the new row.
TEST_F(WhiteBalanceDialogTest, ChoosingAnotherRowWithChangesPendingAsks) {
  const struct {
    char answer[5];
    TableIndexT selected;
    std::string caption;
    std::string written;
    bool registerOn;
  } cases[] = {{"BtOK", 2, "", "Lamp", false}, {"BtCn", 1, "Lamp", "Studio", true}, {"B_no", 2, "", "Studio", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    camera.entries[0] = Entry(1, 1, "Studio", 0x10);
    ASSERT_EQ(Open(), 0u);
    TypeCaption("Lamp");
    std::string shown;
    AnswerAlert([&] { Choose(2); }, c.answer, &shown);
    EXPECT_EQ(shown, kPendingText);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(Text("Ecap"), c.caption);
    EXPECT_EQ(CaptionOf(camera.entries[0]), c.written);
    EXPECT_EQ(Enabled("Breg"), c.registerOn);
    EXPECT_EQ(owner.quits, 0);
  }
}

// Closing with changes pending asks the same; Cancel keeps the dialog open.
TEST_F(WhiteBalanceDialogTest, ClosingWithChangesPendingAsks) {
  ASSERT_EQ(Open(), 0u);
  Send(CWhiteBalanceDialog::msg_Close);
  EXPECT_FALSE(dialog->IsVisible());
  dialog->Show();
  TypeCaption("Lamp");
  AnswerAlert([&] { Send(CWhiteBalanceDialog::msg_Close); }, "BtCn");
  EXPECT_TRUE(dialog->IsVisible());
  AnswerAlert([&] { dialog->ProcessCommand(cmd_Close); }, "BtOK");
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_EQ(CaptionOf(camera.entries[0]), "Lamp");
}

// Delete asks with the entry's name; OK frees the entry (its data stays)
// and reads it back. The entry personal function 25 uses is asked about
// with its own text and, deleted, personal function 25 is rewritten.
TEST_F(WhiteBalanceDialogTest, DeleteFreesTheEntryAfterAsking) {
  camera.entries[1] = Entry(2, 1, "Flash", 0x20);
  const struct {
    UInt32 used;
    TableIndexT row;
    std::string alert;
    int rewrites;
  } cases[] = {{0, 1, DeleteText(1), 0}, {2, 2, kDeleteUsedText, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    ASSERT_EQ(Open(), 0u);
    pf25.used = c.used;
    Choose(c.row);
    std::string shown;
    AnswerAlert([&] { Send(CWhiteBalanceDialog::msg_Delete); }, "BtCn", &shown);
    EXPECT_EQ(shown, c.alert);
    EXPECT_EQ(camera.entries[c.row - 1].registered, 1u);
    camera.calls.clear();
    AnswerAlert([&] { Send(CWhiteBalanceDialog::msg_Delete); }, "BtOK");
    EXPECT_EQ(camera.calls, (std::vector<std::string>{"set " + std::to_string(c.row), "get " + std::to_string(c.row)}));
    EXPECT_EQ(camera.entries[c.row - 1].registered, 0u);
    EXPECT_EQ(CaptionOf(camera.entries[c.row - 1]), "");
    EXPECT_EQ(camera.entries[c.row - 1].data[0], c.row == 1 ? 0x10 : 0x20);
    EXPECT_EQ(pf25.rewrites, c.rewrites);
    EXPECT_EQ(Rows()[c.row - 1], "PC-" + std::to_string(c.row) + ": (not registered)");
    EXPECT_EQ(Text("Ecap"), "");
    EXPECT_FALSE(Enabled("Bdel"));
    EXPECT_EQ(owner.quits, 0);
  }
}

// setui_w12's dialog keeps its five flags in the main dialog it is given;
// without one (setui_r230) it keeps them itself and the main dialog's stay
// clear. The buttons follow the flags either way.
TEST_F(WhiteBalanceDialogTest, TheFlagsLiveInTheMainDialogWhenItIsGiven) {
  folder->Write("daylight.wbd", FileBytes(3, 1));
  for (bool given : {true, false}) {
    SCOPED_TRACE(given ? "main dialog given" : "none given");
    std::unique_ptr<setui::newer::MainDialog> mainDialog = makeFlagsMainDialog(&owner);
    ASSERT_NE(mainDialog, nullptr);
    ASSERT_EQ(openDialog<CWhiteBalanceDialog>(dialog, setui::newer::kWhiteBalanceDialogID, &owner,
                                              [&](CWhiteBalanceDialog& opened) {
                                                if (given) opened.SetMainWindowPointer(mainDialog.get());
                                              }),
              0u);
    TypeCaption("Lamp");
    ReadFile("daylight.wbd");
    EXPECT_TRUE(Enabled("Breg"));
    std::vector<UInt8> flags;
    for (UInt16 id = setui::kWBChangeFlag; id <= setui::kWBOpenFileFlag; ++id) flags.push_back(mainDialog->GetFlag(id));
    // Changed, location, caption and file set; Delete off after a file.
    EXPECT_EQ(flags, given ? (std::vector<UInt8>{1, 1, 1, 0, 1}) : (std::vector<UInt8>{0, 0, 0, 0, 0}));
    dialog.reset();
  }
}

// The caption field takes a two-byte character only while the caption
// stays within 31 bytes with it; a refused first byte takes its second
// byte with it.
TEST_F(WhiteBalanceDialogTest, TheCaptionFieldKeepsTwoByteCharactersWhole) {
  ASSERT_EQ(Open(), 0u);
  auto* field = Pane<LEditText>("Ecap");
  auto filter = [field](UInt16 character) {
    UInt16 code = character;
    return CWhiteBalanceDialog::WbCaptionField(field->GetMacTEH(), 0, code, 0);
  };
  TypeCaption(std::string(29, 'a'));
  EXPECT_EQ(filter(0x88), keyStatus_Input);
  TypeCaption(std::string(30, 'a'));
  EXPECT_EQ(filter(0x88), keyStatus_Ignore);
  EXPECT_EQ(filter(0x9F), keyStatus_Reject) << "its second byte";
  EXPECT_EQ(filter('b'), keyStatus_Input);
  EXPECT_EQ(filter(8), keyStatus_TEDelete);
  EXPECT_EQ(field->GetMaxChars(), 32);
}

// With no row selected, Register and Delete do nothing.
TEST_F(WhiteBalanceDialogTest, RegisterAndDeleteNeedASelectedRow) {
  ASSERT_EQ(Open(), 0u);
  TypeCaption("Lamp");
  Pane<setui::COrvaTextColumn>("Tpcc")->UnselectAllCells();
  camera.calls.clear();
  ScriptedUser none;
  Send(CWhiteBalanceDialog::msg_Register);
  Send(CWhiteBalanceDialog::msg_Delete);
  EXPECT_TRUE(camera.calls.empty());
  EXPECT_EQ(owner.quits, 0);
}

// A failed read, write, read-back or rewrite of personal function 25 ends
// the run with its status; an entry neither free nor registered ends it
// with 96.
TEST_F(WhiteBalanceDialogTest, FailuresEndTheRun) {
  camera.getStatus[2] = 0x45;
  EXPECT_EQ(Open(), 0x45u);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 1", "get 2"}));
  camera.getStatus[2] = 0;

  camera.entries[2].registered = 2;
  EXPECT_EQ(Open(), 96u);
  EXPECT_EQ(camera.result, 96u);
  camera.entries[2].registered = 0;

  ASSERT_EQ(Open(), 0u);
  owner.quits = 0;
  TypeCaption("Lamp");
  camera.setStatus = 0x46;
  Send(CWhiteBalanceDialog::msg_Register);
  EXPECT_EQ(camera.result, 0x46u);
  EXPECT_EQ(owner.quits, 1);
  camera.setStatus = 0;

  ASSERT_EQ(Open(), 0u);
  pf25.used = 1;
  pf25.rewriteStatus = 0x47;
  AnswerAlert([&] { Send(CWhiteBalanceDialog::msg_Delete); }, "BtOK");
  EXPECT_EQ(camera.result, 0x47u);
}

TEST_F(WhiteBalanceDialogTest, NoDriverTableEndsTheRunWith96) {
  gNoTable = true;
  dialog.reset(dynamic_cast<CWhiteBalanceDialog*>(LWindow::CreateWindow(setui::newer::kWhiteBalanceDialogID, &owner)));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(owner.quits, 1);
  EXPECT_EQ(dialog->OnGetWhiteBalanceParameters(4), 99u);
}

// Both plug-ins as the host reaches them: page 3's White Balance button
// opens the dialog over the emulated camera's registers, the person works
// it with the mouse, and what reaches the driver is the camera's.
class WhiteBalanceThroughTheDriverTest : public ReflexSetuiTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ReflexSetuiTest::SetUp();
    folder.emplace();
  }
  void TearDown() override {
    folder.reset();
    ReflexSetuiTest::TearDown();
  }
  const Route& route() const { return kRoutes[GetParam()]; }
  const Model& model() const { return kModels[GetParam()]; }
  sim::reflex::Camera Camera() const {
    sim::reflex::Camera camera = routeCamera(route());
    sim::reflex::registerWhiteBalance(camera, 1, "Studio", {1, 2, 3, 4, 5, 6, 7, 8});
    return camera;
  }
  sim::reflex::Camera& Plugged() const { return sim::reflex::camera(route().driver, 0); }
  std::size_t Count(const std::string& op) const {
    auto names = sim::reflex::callNames(route().driver);
    return std::size_t(std::count(names.begin(), names.end(), op));
  }
  // Page 3's White Balance button.
  static ScriptedUser& OpenDialog(ScriptedUser& user) {
    ClickPage(user, 3);
    return ClickPane(user, "Bwbd");
  }
  static std::vector<std::string> Rows() { return RowsOf(FrontPane<LTableView>("Tpcc")); }

  std::optional<FileFolder> folder;
};

// A file read for the free entry 2 (a click in the middle of the list
// chooses the second row) is registered under the file's name; personal
// function 25 then offers both registered entries, and OK ends the run.
TEST_P(WhiteBalanceThroughTheDriverTest, AFileIsRegisteredInTheCamera) {
  folder->Write("daylight.wbd", FileBytes(model().fileVersion, 0xA0));
  std::vector<std::string> opened, registered;
  std::string caption;
  bool registerOn = false;
  SInt16 whiteBalanceItems = 0;
  ScriptedUser user;
  OpenDialog(user).look([&] { opened = Rows(); });
  ClickPane(user, "Tpcc");
  ClickPane(user, "Bopn").pickFile("daylight.wbd").look([&] {
    caption = Text("Ecap");
    registerOn = FrontPane("Breg")->IsEnabled();
  });
  ClickPane(user, "Breg").look([&] { registered = Rows(); });
  ClickPane(user, "Bcls");
  ClickPage(user, 2).look([&] { whiteBalanceItems = FrontPane<LPopupButton>("P25g")->CountMenuItems(); });
  user.pressReturn();
  EXPECT_EQ(showSettings(route(), Camera()), 0x01000000u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(opened, (std::vector<std::string>{"PC-1: Studio", "PC-2: (not registered)", "PC-3: (not registered)"}));
  EXPECT_EQ(caption, "daylight.wbd");
  EXPECT_TRUE(registerOn);
  ASSERT_EQ(registered.size(), 3u);
  EXPECT_EQ(registered[1], "PC-2: daylight.wbd");
  const auto entry = sim::reflex::whiteBalanceEntry(Plugged(), 2);
  EXPECT_EQ(entry.registered, 1u);
  EXPECT_EQ(CaptionOf(entry), "daylight.wbd");
  EXPECT_EQ(DataOf(entry), (std::vector<UInt8>{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}));
  EXPECT_EQ(CaptionOf(sim::reflex::whiteBalanceEntry(Plugged(), 1)), "Studio");
  EXPECT_EQ(whiteBalanceItems, 9 + 2) << "PC-1 and PC-2 after the nine fixed items";
}

// The other plug-in's file is refused with its alert; nothing is written.
TEST_P(WhiteBalanceThroughTheDriverTest, TheOtherPluginsFileIsRefused) {
  folder->Write("other.wbd", FileBytes(model().otherVersion, 1));
  std::string shown;
  bool registerOn = true;
  ScriptedUser user;
  OpenDialog(user);
  ClickPane(user, "Tpcc");
  ClickPane(user, "Bopn").pickFile("other.wbd").look([&] { shown = frontAlertText(); }).pressReturn().look([&] {
    registerOn = FrontPane("Breg")->IsEnabled();
  });
  // Escape is Close; Return then OK in the main dialog.
  user.pressEscape().pressReturn();
  EXPECT_EQ(showSettings(route(), Camera()), 0x01000000u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shown, kWrongFileText);
  EXPECT_FALSE(registerOn);
  EXPECT_EQ(Count("setWhiteBalanceParameters"), 0u);
}

// Deleting the entry personal function 25 uses asks with its own text,
// frees the entry and sets personal function 25's white balance back to its
// first item in the camera.
TEST_P(WhiteBalanceThroughTheDriverTest, DeletingTheEntryPersonalFunction25UsesRewritesIt) {
  sim::reflex::Camera camera = Camera();
  std::vector<sim::reflex::PersonalFunctionItem> functions = sim::reflex::defaultPersonalFunctions();
  functions[25].onOff = 1;
  functions[25].setting = 1;
  functions[25].values[6] = 10;  // the code of PC white balance 1
  camera.personalFunctions = sim::reflex::personalFunctionBlock(functions);
  std::string shown;
  ScriptedUser user;
  OpenDialog(user);
  ClickPane(user, "Bdel").look([&] { shown = frontAlertText(); }).pressReturn();
  ClickPane(user, "Bcls").pressEscape();
  EXPECT_EQ(showSettings(route(), camera), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shown, kDeleteUsedText);
  EXPECT_EQ(sim::reflex::whiteBalanceEntry(Plugged(), 1).registered, 0u);
  EXPECT_EQ(Count("setPersonalFunctionEx"), 1u);
  functions[25].values[6] = 0;  // the first item's code
  EXPECT_EQ(Plugged().personalFunctions, sim::reflex::personalFunctionBlock(functions));
}

// A missing slot or a failing read when the dialog opens ends the run with
// its status and the error alert; a failing write on Register too.
TEST_P(WhiteBalanceThroughTheDriverTest, DriverFailuresEndTheRun) {
  const struct {
    const char* what;
    std::function<void()> fault;
    bool registers;
    UInt32 word;
  } cases[] = {
      {"no getWhiteBalanceParameters slot",
       [this] { sim::reflex::hideSlots(route().driver, {"getWhiteBalanceParameters"}); }, false, 0x01000007},
      // The dialog reads the three entries as it is made, and again when
      // it opens.
      {"the read at the opening fails",
       [this] { sim::reflex::failNext(route().driver, "getWhiteBalanceParameters", {0, 0, 0, 0x45}); }, false,
       0x01000045},
      {"the write fails", [this] { sim::reflex::failNext(route().driver, "setWhiteBalanceParameters", {0x46}); },
       true, 0x01000046},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.fault();
    std::string shown;
    ScriptedUser user;
    OpenDialog(user);
    if (c.registers) {
      ClickPane(user, "Ecap").type("Lamp");
      ClickPane(user, "Breg");
    }
    user.look([&] { shown = frontAlertText(); }).pressReturn();
    EXPECT_EQ(showSettings(route(), Camera()), c.word);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown, expectedMessage(route().plugin, 9));
    sim::reflex::reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Plugins, WhiteBalanceThroughTheDriverTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kRoutes[info.param].plugin.name);
                         });

}  // namespace
}  // namespace setuitest::whitebalance
