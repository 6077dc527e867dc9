// setui_r210's personal-function window from the plug-in's resources, over a
// camera of the test's own: what it shows, edits with the check-off rule and
// function 5's range, writes to the camera, pfd files saved and loaded
// (with the save and open dialogs), files refused whole, and failing or
// missing driver operations that end the run.
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "LControl.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "LTextEditView.h"
#include "LockedFile.h"
#include "MissingPane.h"
#include "OlderMessages.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "SummaryLineCheck.h"
#include "WindowEvents.h"
#include "platform/PascalString.h"
#include "platform/files/DiskSpace.h"
#include "platform/textedit/Scrap.h"
#include "setui/older/PFnSettingRecord.h"
#include "setui/older/PluginTraits.h"
#include "setui/older/R210PersonalFncWin.h"

namespace setuitest::r210window {
namespace {

using camlink::dsPERSONAL_FUNCTION_SETTING;
using setui::r210::CPersonalFncWin;
using testsupport::ScriptedUser;

const Plugin& kR210 = kPlugins[3];

// The camera and what the window asked of it.
struct Camera {
  std::array<bool, 3> whiteBalance{true, false, true};
  std::array<bool, 3> develop{false, true, false};
  dsPERSONAL_FUNCTION_SETTING record{};
  std::optional<dsPERSONAL_FUNCTION_SETTING> written;
  UInt32 getStatus = 0;
  UInt32 setStatus = 0;
  std::vector<std::string> calls;
  std::optional<UInt32> result;
  camlink::dsEXPBASEAPI_FUNCTBL table{};
};
Camera* gCamera = nullptr;

UInt32 GetWhiteBalance(UInt32 size, void* record) {
  auto* r = static_cast<camlink::dsWHITE_BALANCE_PARAMS*>(record);
  EXPECT_EQ(size, sizeof *r);
  gCamera->calls.push_back("wb " + std::to_string(r->registerNumber));
  r->registered = gCamera->whiteBalance.at(r->registerNumber - 1) ? 1 : 0;
  return 0;
}
UInt32 GetDevelop(UInt32 size, void* record) {
  auto* r = static_cast<camlink::dsDEVELOP_PARAM_SETTING*>(record);
  EXPECT_EQ(size, sizeof *r);
  gCamera->calls.push_back("dev " + std::to_string(r->setNumber));
  r->bValid = gCamera->develop.at(r->setNumber - 1) ? 1 : 0;
  return 0;
}
UInt32 GetPFn(UInt32 size, void* record) {
  EXPECT_EQ(size, sizeof(dsPERSONAL_FUNCTION_SETTING));
  gCamera->calls.push_back("get");
  if (gCamera->getStatus) return gCamera->getStatus;
  *static_cast<dsPERSONAL_FUNCTION_SETTING*>(record) = gCamera->record;
  return 0;
}
UInt32 SetPFn(UInt32, void* record) {
  gCamera->calls.push_back("set");
  if (gCamera->setStatus) return gCamera->setStatus;
  gCamera->written = *static_cast<const dsPERSONAL_FUNCTION_SETTING*>(record);
  gCamera->record = *gCamera->written;
  return 0;
}

setui::r210::PersonalFncDriver CameraDriver() {
  return {&gCamera->table, [](UInt32 result) { gCamera->result = result; }};
}

class R210PersonalFncWinTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gCamera = &camera;
    camera.table.getWhiteBalanceParameters = GetWhiteBalance;
    camera.table.getDevelopParamSetting = GetDevelop;
    camera.table.getPersonalFunctionSetting = GetPFn;
    camera.table.setPersonalFunctionSetting = SetPFn;
    camera.record = setui::EmptyPFnSetting();
    camera.record.stateA[6] = 0x0101;
    camera.record.stateA[4] = 0x0001;
    camera.record.optionB[3] = 0x8B;  // function 4 a: item 6
    camera.record.optionB[4] = 0x2D;  // function 4 b: item 13
    camera.record.optionB[5] = 0x28;  // function 5 a: item 10
    camera.record.optionB[6] = 0x3C;  // function 5 b: item 22
    camera.record.optionB[10] = 30;   // function 20
    camera.record.optionB[20] = 12;   // white balance: register 3
    camera.record.optionB[17] = 0x1C84;
    camera.record.optionB[21] = 1;    // processing parameters: standard
    camera.record.optionB[0] = 0x3F;  // function 1: no box checked
    folder = std::filesystem::temp_directory_path() / ("r210-pfn-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    saved = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    setui::older::PluginTraits::RegisterClasses();
    setui::r210::RegisterPersonalFncWin<CameraDriver>();
    ASSERT_TRUE(OpenPluginResources(kR210));
  }
  void TearDown() override {
    window.reset();
    setui::r210::OfferWhiteBalanceRegisters({true, true, true});
    setui::r210::OfferProcessingSets({true, true, true});
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(folder);
    gCamera = nullptr;
    SetuiTest::TearDown();
  }

  bool Open() {
    window.reset(dynamic_cast<CPersonalFncWin*>(LWindow::CreateWindow(setui::r210::kPersonalFncWinID, &owner)));
    EXPECT_NE(window, nullptr);
    if (!window) return false;
    const bool ready = window->Setup();
    if (ready) window->Show();
    return ready;
  }
  LPane* Pane(const char (&id)[5]) { return window->FindPaneByID(FOUR_CHAR_CODE(id)); }
  SInt32 Value(const char (&id)[5]) { return Pane(id)->GetValue(); }
  void Press(const char (&id)[5]) { window->ListenToMessage(FOUR_CHAR_CODE(id), nullptr); }
  std::string Summary() { return dynamic_cast<LTextEditView*>(Pane("Ptev"))->GetText(); }
  void WriteFile(const std::string& name, const std::vector<UInt8>& bytes) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::vector<UInt8> ReadFile(const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The alert the next step shows, answered with Return.
  std::string AlertOf(const std::function<void()>& step) {
    std::string shown;
    ScriptedUser user;
    user.look([&] { shown = frontAlertText(); }).pressReturn();
    step();
    EXPECT_TRUE(user.finished());
    return shown;
  }
  std::string Message(SInt16 item) { return OlderMessage(kR210, item); }

  Camera camera;
  QuitRecorder owner;
  std::unique_ptr<CPersonalFncWin> window;
  std::filesystem::path folder;
  std::filesystem::path saved;
};

TEST_F(R210PersonalFncWinTest, ShowsTheCamerasFunctions) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"wb 1", "wb 2", "wb 3", "dev 1", "dev 2", "dev 3", "get"}));
  EXPECT_EQ(Value("P06F"), 1);
  EXPECT_EQ(Value("P04F"), 2);
  EXPECT_EQ(Value("P07F"), 0);
  EXPECT_EQ(Value("P04a"), 6);
  EXPECT_EQ(Value("P04b"), 13);
  EXPECT_EQ(Value("P20a"), 30);
  // Registers 1 and 3 follow the nine fixed modes; the camera's register 3.
  auto* whiteBalance = dynamic_cast<LPopupButton*>(Pane("P25g"));
  EXPECT_EQ(whiteBalance->CountMenuItems(), 11);
  EXPECT_EQ(Value("P25g"), 11);
  EXPECT_EQ(dynamic_cast<LPopupButton*>(Pane("P25h"))->CountMenuItems(), 2);
  EXPECT_EQ(Value("P25d"), 2) << "AF mode 4 of the word 0x1C84";
  EXPECT_EQ(window->GetViewState(), CPersonalFncWin::kViewAsRead);
  EXPECT_FALSE(Pane("Bapp")->IsEnabled());
  EXPECT_FALSE(Pane("Bsva")->IsEnabled());
  EXPECT_NE(Summary().find("The settings are those read from the camera."), std::string::npos);
  EXPECT_NE(Summary().find("P.Fn 6 (1)"), std::string::npos);
  EXPECT_EQ(owner.quits, 0);
}

// Checking five of function 1's six boxes disables the sixth; unchecking
// one enables it again. The first change enables Apply.
TEST_F(R210PersonalFncWinTest, EditsKeepOneBoxOfAGroupUnchecked) {
  ASSERT_TRUE(Open());
  Pane("P01F")->SetValue(1);
  for (unsigned i = 0; i < 5; ++i) window->FindPaneByID(setui::PFnSubItemID(setui::PFnItemID(1), i))->SetValue(1);
  EXPECT_FALSE(Pane("P01f")->IsEnabled());
  EXPECT_EQ(window->GetItems()[1].GetCheckOffItemID(), FOUR_CHAR_CODE("P01f"));
  EXPECT_EQ(window->GetViewState(), CPersonalFncWin::kViewChanged);
  EXPECT_TRUE(Pane("Bapp")->IsEnabled());
  Pane("P01c")->SetValue(0);
  EXPECT_TRUE(Pane("P01f")->IsEnabled());
  EXPECT_EQ(window->GetItems()[1].GetCheckOffItemID(), 0);
  EXPECT_EQ(window->GetItems()[1].GetSmallItemState(2), 0);
}

// 'P05a' at item 10: 'P05b' at 14 is refused with its alert, at 13 taken.
TEST_F(R210PersonalFncWinTest, FunctionFivesSecondValueStaysWithinThreeItems) {
  ASSERT_TRUE(Open());
  Pane("P05b")->SetValue(12);
  EXPECT_EQ(AlertOf([&] { Pane("P05b")->SetValue(14); }), Message(12));
  EXPECT_EQ(Value("P05b"), 12);
  EXPECT_EQ(window->GetItems()[5].GetSmallItemState(1), 12);
  Pane("P05b")->SetValue(13);
  EXPECT_EQ(window->GetItems()[5].GetSmallItemState(1), 13);
}

// Apply writes the items and reads them back; OK writes and closes.
TEST_F(R210PersonalFncWinTest, ApplyAndOKWriteToTheCamera) {
  ASSERT_TRUE(Open());
  Pane("P07F")->SetValue(2);
  Pane("P25d")->SetValue(1);
  camera.calls.clear();
  Press("Bapp");
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set", "get"}));
  ASSERT_TRUE(camera.written);
  EXPECT_EQ(camera.written->lengthA, 64);
  EXPECT_EQ(camera.written->lengthB, 50);
  EXPECT_EQ(camera.written->stateA[7], 0x0001);
  EXPECT_EQ(camera.written->stateA[6], 0x0101);
  EXPECT_EQ(camera.written->optionB[17], 0x1C82) << "the camera's own bits kept";
  EXPECT_EQ(camera.written->optionB[20], 12);
  EXPECT_EQ(window->GetViewState(), CPersonalFncWin::kViewAsRead);
  EXPECT_FALSE(Pane("Bapp")->IsEnabled());

  Pane("P09F")->SetValue(1);
  CPersonalFncWin* closing = window.release();
  closing->ListenToMessage(FOUR_CHAR_CODE("B_ok"), nullptr);
  EXPECT_EQ(camera.written->stateA[9], 0x0101);
  EXPECT_EQ(owner.quits, 0);
}

// What is saved comes back exactly; Save As appends the extension.
TEST_F(R210PersonalFncWinTest, FilesRoundTrip) {
  ASSERT_TRUE(Open());
  Pane("P23F")->SetValue(1);
  Pane("P27F")->SetValue(1);
  Pane("P27b")->SetValue(1);
  const setui::r210::PFnItems before = window->GetItems();
  ScriptedUser user;
  user.type("mine").pressReturn();
  Press("Bsvn");
  EXPECT_TRUE(user.finished());
  const std::vector<UInt8> bytes = ReadFile("mine.pfd");
  ASSERT_EQ(bytes.size(), 352u);
  EXPECT_EQ(bytes[23 * 4 + 3], 0) << "function 21's state: not set";
  EXPECT_EQ(bytes[25 * 4 + 3], 1) << "function 23's state: set and on";
  EXPECT_TRUE(Pane("Bsva")->IsEnabled());

  Press("Brst");
  EXPECT_EQ(window->GetItems()[23].GetMiddleItemState(), 0);
  EXPECT_TRUE(Pane("Bapp")->IsEnabled());
  ScriptedUser opener;
  opener.pickFile("mine.pfd");
  Press("Bopn");
  EXPECT_TRUE(opener.finished());
  for (unsigned n = 0; n < 31; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(window->GetItems()[n].GetMiddleItemState(), before[n].GetMiddleItemState());
    for (UInt16 i = 0; i < before[n].GetSmallItemCnt(); ++i) {
      EXPECT_EQ(window->GetItems()[n].GetSmallItemState(i), before[n].GetSmallItemState(i)) << i;
    }
  }
  EXPECT_EQ(Value("P23F"), 1);
  EXPECT_EQ(Value("P27b"), 1);
  EXPECT_EQ(window->GetViewState(), CPersonalFncWin::kViewChanged);
  EXPECT_NE(Summary().find("mine.pfd"), std::string::npos);
}

// Opening a file the person may write turns Save on; opening a locked one
// turns it off, so the window never offers to write over it.
TEST_F(R210PersonalFncWinTest, ALockedFileLeavesSaveOff) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(window->Save(specOf("mine.pfd")), noErr);
  std::filesystem::copy_file(folder / "mine.pfd", folder / "locked.pfd");
  LockedFile locked(folder / "locked.pfd");
  const struct {
    const char* name;
    bool saveOn;
  } kOpened[] = {{"mine.pfd", true}, {"locked.pfd", false}};
  for (const auto& opened : kOpened) {
    SCOPED_TRACE(opened.name);
    ScriptedUser opener;
    opener.pickFile(opened.name);
    Press("Bopn");
    EXPECT_TRUE(opener.finished());
    const std::optional<FSSpec> current = window->GetCurrentFile();
    EXPECT_EQ(current ? platform::pascalToString(current->name) : "", opened.name) << "the file is open";
    EXPECT_EQ(Pane("Bsva")->IsEnabled(), opened.saveOn);
  }
}

// A file named at length gives a summary line wider than the view: it is
// shown on one row and the view scrolls sideways to its end.
TEST_F(R210PersonalFncWinTest, ALongSummaryLineIsShownWhole) {
  ASSERT_TRUE(Open());
  const std::string name = std::string(55, 'W').append(" end.pfd");
  ASSERT_EQ(window->Save(specOf(name)), noErr);
  ScriptedUser opener;
  opener.pickFile(name);
  Press("Bopn");
  EXPECT_TRUE(opener.finished());
  ExpectLineShownWhole(*window, "Settings of the file " + name);
}

// Files refused keep the window as it was; a register the camera lacks
// keeps function 25's white balance and names the register.
TEST_F(R210PersonalFncWinTest, BadFilesAreRefusedWhole) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(window->Save(specOf("good.pfd")), noErr);
  std::vector<UInt8> good = ReadFile("good.pfd");
  std::vector<UInt8> shorter(good.begin(), good.end() - 4);
  std::vector<UInt8> foreign = good;
  foreign[7] = 2;
  WriteFile("short.pfd", shorter);
  WriteFile("foreign.pfd", foreign);
  Pane("P06F")->SetValue(0);
  for (const char* name : {"short.pfd", "foreign.pfd", "missing.pfd"}) {
    SCOPED_TRACE(name);
    UInt32 status = 0;
    EXPECT_EQ(AlertOf([&] { status = window->Open(specOf(name)); }), Message(19));
    EXPECT_EQ(status, 96u);
    EXPECT_EQ(window->GetItems()[6].GetMiddleItemState(), 0);
  }
  std::vector<UInt8> register2 = good;
  register2[84 * 4 + 3] = 11;
  WriteFile("register2.pfd", register2);
  EXPECT_EQ(AlertOf([&] { window->Open(specOf("register2.pfd")); }),
            "The PC white-balance register PC-2 is not registered in the camera; P.Fn 25 keeps its setting.");
  EXPECT_EQ(window->GetItems()[6].GetMiddleItemState(), 1) << "the rest of the file is applied";
  EXPECT_EQ(window->GetItems()[25].GetSmallItemState(setui::r210::k25WBmode), 11) << "kept from before";
}

// A save that fails part-way (the disk full) shows item 19 and leaves the
// file there as it was, with no other file left beside it; a save that
// succeeds replaces a file of another type by a pfd file of its own size.
TEST_F(R210PersonalFncWinTest, ASaveReplacesTheFileOnlyOnceWhole) {
  ASSERT_TRUE(Open());
  const std::vector<UInt8> old(400, 0xAB);
  WriteFile("old.pfd", old);
  FSSpec spec = specOf("old.pfd");
  FInfo info{};
  info.fdType = FOUR_CHAR_CODE("TEXT");
  info.fdCreator = FOUR_CHAR_CODE("ttxt");
  ASSERT_EQ(FSpSetFInfo(&spec, &info), noErr);
  platform::files::setFreeSpaceForTests(100);
  OSErr saved = noErr;
  EXPECT_EQ(AlertOf([&] { saved = window->Save(spec); }), OlderMessage(kR210, 19));
  platform::files::setFreeSpaceForTests(platform::files::kNoFreeSpaceLimit);
  EXPECT_NE(saved, noErr);
  EXPECT_EQ(ReadFile("old.pfd"), old);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"old.pfd"});

  EXPECT_EQ(window->Save(spec), noErr);
  EXPECT_EQ(ReadFile("old.pfd").size(), 352u);
  ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
  EXPECT_EQ(info.fdType, FOUR_CHAR_CODE(".PFD"));
  EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("RQ77"));
}

// A file naming a white-balance code that has no register's name (not 10
// to 12): the alert names none.
TEST_F(R210PersonalFncWinTest, AWhiteBalanceCodeWithoutANameNamesNone) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(window->Save(specOf("good.pfd")), noErr);
  std::vector<UInt8> bytes = ReadFile("good.pfd");
  bytes[84 * 4 + 3] = 13;
  WriteFile("code13.pfd", bytes);
  EXPECT_EQ(AlertOf([&] { window->Open(specOf("code13.pfd")); }),
            "The PC white-balance register  is not registered in the camera; P.Fn 25 keeps its setting.");
}

// A failing read or write, or a missing operation, stores its status,
// shows item 9 and quits.
TEST_F(R210PersonalFncWinTest, DriverFailuresEndTheRun) {
  camera.getStatus = 5;
  std::string shown = AlertOf([&] { EXPECT_FALSE(Open()); });
  EXPECT_EQ(shown, Message(9));
  EXPECT_EQ(camera.result, 5u);
  EXPECT_EQ(owner.quits, 1);

  camera.getStatus = 0;
  camera.table.getDevelopParamSetting = nullptr;
  AlertOf([&] { EXPECT_FALSE(Open()); });
  EXPECT_EQ(camera.result, 7u);
  EXPECT_EQ(camera.calls.back(), "wb 3") << "nothing read after the missing slot";

  camera.table.getDevelopParamSetting = GetDevelop;
  ASSERT_TRUE(Open());
  camera.table.setPersonalFunctionSetting = nullptr;
  Pane("P06F")->SetValue(0);
  AlertOf([&] { Press("Bapp"); });
  EXPECT_EQ(camera.result, 7u);
  EXPECT_EQ(owner.quits, 3);
  camera.table.setPersonalFunctionSetting = SetPFn;
  camera.setStatus = 4;
  AlertOf([&] { Press("Bapp"); });
  EXPECT_EQ(camera.result, 4u);
  EXPECT_FALSE(camera.written);
}

// The driver may hand the record back with other length words: the
// record is read by its fixed offsets all the same.
TEST_F(R210PersonalFncWinTest, LengthWordsTheDriverChangedAreNotChecked) {
  camera.record.lengthA = 0;
  camera.record.lengthB = 114;
  ScriptedUser nobody;  // an alert would ask for input and fail the test
  ASSERT_TRUE(Open());
  EXPECT_EQ(Value("P06F"), 1);
  EXPECT_EQ(Value("P04a"), 6);
  EXPECT_EQ(owner.quits, 0);
}

// A pop-up item beyond its value table (menus are resources) is refused
// rather than written as 0: nothing reaches the camera, the run ends with
// 96 behind the error alert.
TEST_F(R210PersonalFncWinTest, AMenuItemBeyondItsTableIsNotWritten) {
  ASSERT_TRUE(Open());
  auto* menu = dynamic_cast<LControl*>(Pane("P04a"));
  ASSERT_NE(menu, nullptr);
  menu->SetMaxValue(40);
  menu->SetValue(40);
  EXPECT_EQ(AlertOf([&] { Press("Bapp"); }), Message(9));
  EXPECT_FALSE(camera.written);
  EXPECT_EQ(camera.result, 96u);
  EXPECT_EQ(owner.quits, 1);
}

// Return and Enter close the window as 'Bccl' does; with the summary the
// target, Command-A selects all of it and Command-C copies it.
TEST_F(R210PersonalFncWinTest, Keys) {
  for (unsigned char key : {'\r', '\x03'}) {
    SCOPED_TRACE(int(key));
    ASSERT_TRUE(Open());
    const WindowRef macWindow = window->GetMacWindowRef();
    CPersonalFncWin* closing = window.release();
    EXPECT_TRUE(closing->HandleKeyPress(KeyDown(key, key == '\r' ? 0x24 : 0x4C)));
    if (LWindow::FetchWindowObject(macWindow) != nullptr) {
      ADD_FAILURE() << "the window stays open";
      delete closing;
    }
  }
  EXPECT_FALSE(camera.written) << "closing writes nothing";

  ASSERT_TRUE(Open());
  Pane("Ppct")->SetValue(5);
  auto* summary = dynamic_cast<LTextEditView*>(Pane("Ptev"));
  ASSERT_TRUE(LCommander::SwitchTarget(summary));
  EXPECT_TRUE(window->HandleKeyPress(KeyDown('a', 0x00, cmdKey)));
  EXPECT_EQ((**summary->GetMacTEH()).selStart, 0);
  EXPECT_EQ((**summary->GetMacTEH()).selEnd, SInt16(Summary().size()));
  EXPECT_TRUE(window->HandleKeyPress(KeyDown('c', 0x08, cmdKey)));
  EXPECT_EQ(platform::textedit::scrapText().substr(0, 44), "The settings are those read from the camera.");
  EXPECT_EQ(platform::textedit::scrapText(), Summary());
}

// A number typed outside its field's range is refused when the person
// clicks elsewhere: the alert, and the field and the item back at the
// number they held.
TEST_F(R210PersonalFncWinTest, NumbersOutsideTheirRangeAreRefusedOnTheNextClick) {
  struct Case {
    const char (&box)[5];
    const char (&field)[5];
    unsigned function;
    UInt16 value;
    SInt32 typed;
    SInt32 held;
    const char* alert;
  };
  const Case cases[] = {
      {"P20F", "P20a", 20, 0, 300, 30, "The number of P.Fn 20 lies outside its range."},
      {"P23F", "P23b", 23, 1, 5000, 0, "A number of P.Fn 23 lies outside its range."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ASSERT_TRUE(Open());
    Pane("Ppct")->SetValue(3);
    Pane(c.box)->SetValue(1);
    LPane* field = Pane(c.field);
    ASSERT_TRUE(LCommander::SwitchTarget(dynamic_cast<LCommander*>(field)));
    field->SetValue(c.typed);
    Press(c.field);
    const EventRecord click = ClickAt(*Pane("P21F"));
    EXPECT_EQ(AlertOf([&] { window->ClickInContent(click); }), c.alert);
    EXPECT_EQ(field->GetValue(), c.held);
    EXPECT_EQ(window->GetItems()[c.function].GetSmallItemState(c.value), c.held);
    EXPECT_EQ(Value("P21F"), 0) << "the click does not go on";
  }
}

// A layout without a pane the window works with throws 'nilP' while the
// window is built (a sub-control too, before anything reaches it), 'Bccl'
// too, which its control list names: Return never looks for it in vain.
TEST_F(R210PersonalFncWinTest, AMissingPaneThrowsNilPointer) {
  const std::initializer_list<ResIDT> layouts = {2100, 2101, 2102, 2103, 2104, 2105};
  ExpectEachMissingPaneThrows(
      layouts,
      {FOUR_CHAR_CODE("Pmpv"), FOUR_CHAR_CODE("Ppct"), FOUR_CHAR_CODE("Ptev"), FOUR_CHAR_CODE("P20a"),
       FOUR_CHAR_CODE("P23b"), FOUR_CHAR_CODE("Bapp"), FOUR_CHAR_CODE("Bsva"), FOUR_CHAR_CODE("P06F"),
       FOUR_CHAR_CODE("P04a"), FOUR_CHAR_CODE("P25g"), FOUR_CHAR_CODE("P01f"), FOUR_CHAR_CODE("Bccl")},
      [&] { delete LWindow::CreateWindow(setui::r210::kPersonalFncWinID, &owner); });
}

}  // namespace
}  // namespace setuitest::r210window
