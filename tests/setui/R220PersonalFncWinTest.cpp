// setui_r220's personal-function window from the plug-in's resources, over a
// camera of the test's own: what it shows from the camera's block, edits,
// Apply, OK and Close and what reaches the camera, pfd files saved, loaded
// and refused, keys, and failing or missing driver operations that end
// the run.
#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Events.h"
#include "LPageController.h"
#include "LPushButton.h"
#include "LStdPopupMenu.h"
#include "LTextEditView.h"
#include "LockedFile.h"
#include "ScriptedUser.h"
#include "MissingPane.h"
#include "SetuiFixture.h"
#include "SummaryLineCheck.h"
#include "WindowEvents.h"
#include "ToneCurveTestSupport.h"
#include "platform/PascalString.h"
#include "setui/older/PluginTraits.h"
#include "setui/older/R220PersonalFncWin.h"
#include "setui/older/R220ValueTables.h"
#include "sim/ReflexOlderPersonalFunctions.h"

namespace setuitest::r220window {
namespace {

using setui::r220::CR220PersonalFncWin;
using sim::reflex::PersonalFunctionItem;
using testsupport::ScriptedUser;

const Plugin& kR220 = kPlugins[4];

// What a person reads in the window's alerts.
constexpr const char* kFn5Range = "The second value of P.Fn 5 may lie at most three steps after the first.";
constexpr const char* kNotAPFnFile = "This is not a file of this kind; it was not used.";
constexpr const char* kUnreadable = "The file could not be read or written.";
constexpr const char* kFn20Range = "The number of P.Fn 20 lies outside its range.";

// The camera and what the window asked of it.
struct Camera {
  std::vector<PersonalFunctionItem> items = sim::reflex::olderPersonalFunctions();
  std::vector<UInt8> block;
  std::array<bool, 3> whiteBalance{true, false, true};
  std::optional<std::vector<UInt8>> written;
  UInt32 sizeStatus = 0;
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
UInt32 GetSize(UInt32* size) {
  gCamera->calls.push_back("size");
  *size = UInt32(gCamera->block.size());
  return gCamera->sizeStatus;
}
UInt32 GetBlock(UInt32 size, void* block) {
  gCamera->calls.push_back("get");
  if (gCamera->getStatus) return gCamera->getStatus;
  EXPECT_EQ(size, gCamera->block.size());
  std::memcpy(block, gCamera->block.data(), std::min<std::size_t>(size, gCamera->block.size()));
  return 0;
}
UInt32 SetBlock(UInt32 size, void* block) {
  gCamera->calls.push_back("set");
  if (gCamera->setStatus) return gCamera->setStatus;
  const UInt8* bytes = static_cast<const UInt8*>(block);
  gCamera->written.emplace(bytes, bytes + size);
  gCamera->block = *gCamera->written;
  return 0;
}

setui::older::WindowDriver CameraDriver() {
  return {&gCamera->table, [](UInt32 result) { gCamera->result = result; }};
}

class R220PersonalFncWinTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gCamera = &camera;
    camera.table.getWhiteBalanceParameters = GetWhiteBalance;
    camera.table.getPersonalFunctionExSize = GetSize;
    camera.table.getPersonalFunctionEx = GetBlock;
    camera.table.setPersonalFunctionEx = SetBlock;
    camera.items[6].onOff = 1;
    camera.items[6].setting = 1;
    camera.items[4].setting = 1;
    camera.items[4].values = {0x83, 0x2D};  // items 6 and 13
    camera.items[5].values = {0x28, 0x3C};  // items 10 and 22
    camera.items[25].values = {0x10, 0x20, 0x04, 0x02, 0xFF, 0x01, 12, 1, 1};  // register 3
    Store();
    setui::older::PluginTraits::RegisterClasses();
    setui::r220::RegisterR220PersonalFncWin<CameraDriver>();
    ASSERT_TRUE(OpenPluginResources(kR220));
  }
  void TearDown() override {
    window.reset();
    setui::r220::OfferWhiteBalanceRegisters({true, true, true});
    gCamera = nullptr;
    SetuiTest::TearDown();
  }
  void Store() { camera.block = sim::reflex::personalFunctionBlock(camera.items); }

  // Built hidden with the main window; the personal-function button reads
  // the camera and shows it.
  void Build() {
    window.reset(
        dynamic_cast<CR220PersonalFncWin*>(LWindow::CreateWindow(setui::r220::kPersonalFncWinID, &owner)));
    ASSERT_NE(window, nullptr);
  }
  UInt32 Open() {
    if (!window) Build();
    const UInt32 status = window->InitializeData(true);
    if (status == 0) {
      window->SetInitializeTabIndex();
      window->Show();
    }
    return status;
  }
  LPane* Pane(const char (&id)[5]) { return window->FindPaneByID(FOUR_CHAR_CODE(id)); }
  SInt32 Value(const char (&id)[5]) { return Pane(id)->GetValue(); }
  void Press(const char (&id)[5]) { window->ListenToMessage(FOUR_CHAR_CODE(id), nullptr); }
  std::string Summary() { return dynamic_cast<LTextEditView*>(Pane("Ptev"))->GetText(); }
  SInt16 WhiteBalanceItems() { return dynamic_cast<LStdPopupMenu*>(Pane("P25g"))->CountMenuItems(); }
  // The alert the next step shows, answered with Return.
  std::string AlertOf(const std::function<void()>& step) {
    std::string shown;
    ScriptedUser user;
    user.look([&] { shown = frontAlertText(); }).pressReturn();
    step();
    EXPECT_TRUE(user.finished());
    return shown;
  }
  // The camera's block as written, read back into the window's items.
  std::vector<UInt8> WrittenValues(unsigned n) {
    std::vector<UInt8> bytes;
    auto table = setui::r220::GetPersonalFunctionTable(*camera.written);
    const auto item = std::span<const UInt8>(*camera.written).subspan(table.value()[n].offset, table.value()[n].length);
    return {item.begin(), item.end()};
  }
  UInt16 WrittenWord(unsigned n, std::size_t at) {
    std::vector<UInt8> item = WrittenValues(n);
    UInt16 word;
    std::memcpy(&word, item.data() + at, 2);
    return word;
  }

  // P.Fn 20 holds 11, which the camera does not take: the field shows it
  // and tells the window, as typing does.
  void HoldEleven() {
    Pane("P20a")->SetValue(11);
    Press("P20a");
  }

  Camera camera;
  QuitRecorder owner;
  FileFolder folder;
  std::unique_ptr<CR220PersonalFncWin> window;
};

TEST_F(R220PersonalFncWinTest, ShowsTheCamerasBlock) {
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"wb 1", "wb 2", "wb 3", "size", "get"}));
  EXPECT_EQ(Value("P06F"), 1);
  EXPECT_EQ(Value("P04F"), 2);
  EXPECT_EQ(Value("P07F"), 0);
  EXPECT_EQ(Value("P04a"), 6);
  EXPECT_EQ(Value("P04b"), 13);
  EXPECT_EQ(Value("P20a"), 10);
  EXPECT_EQ(Value("P30a"), 1);
  // Registers 1 and 3 follow the nine fixed modes; the camera's register 3.
  EXPECT_EQ(WhiteBalanceItems(), 11);
  EXPECT_EQ(Value("P25g"), 11);
  EXPECT_EQ(Value("pclC"), 1);
  EXPECT_FALSE(window->IsChanged());
  EXPECT_FALSE(Pane("Bapp")->IsEnabled());
  EXPECT_FALSE(Pane("Bsva")->IsEnabled());
  Pane("pclC")->SetValue(5);
  EXPECT_EQ(Summary(),
            "The settings are those read from the camera.\r\rP.Fn 4 (0): Fastest:Tv code 83, Slowest:Tv code 2D\r"
            "P.Fn 6 (1): \r");
  EXPECT_EQ(owner.quits, 0);
}

// A change enables Apply; Apply writes the items into the camera's block
// (the camera's own bits kept) and reads it again, without the registers.
TEST_F(R220PersonalFncWinTest, ApplyWritesTheBlockAndReadsItBack) {
  camera.items[25].values[3] = 0xF2;  // AF mode 2 with bits of the camera's own
  Store();
  ASSERT_EQ(Open(), 0u);
  Pane("P07F")->SetValue(2);
  Pane("P25d")->SetValue(2);
  EXPECT_TRUE(window->IsChanged());
  EXPECT_TRUE(Pane("Bapp")->IsEnabled());
  camera.calls.clear();
  Press("Bapp");
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set", "size", "get"}));
  ASSERT_TRUE(camera.written);
  EXPECT_EQ(WrittenWord(7, 6), 0) << "P.Fn 7 set but off";
  EXPECT_EQ(WrittenWord(7, 8), 1);
  EXPECT_EQ(WrittenWord(6, 6), 1);
  EXPECT_EQ(WrittenWord(25, 14 + 2 * 3), 0xF4) << "AF mode 4, the camera's other bits kept";
  EXPECT_EQ(WrittenWord(25, 14 + 2 * 6), 12) << "register 3 stays chosen";
  EXPECT_FALSE(window->IsChanged());
  EXPECT_FALSE(Pane("Bapp")->IsEnabled());
  EXPECT_EQ(WhiteBalanceItems(), 11) << "the registers are not read again";
  EXPECT_EQ(owner.quits, 0);
}

// OK writes and hides; Close hides without writing; both cut the
// white-balance menu back to its nine fixed modes.
TEST_F(R220PersonalFncWinTest, OKWritesAndHidesCloseOnlyHides) {
  ASSERT_EQ(Open(), 0u);
  Pane("P09F")->SetValue(1);
  Press("B_ok");
  ASSERT_TRUE(camera.written);
  EXPECT_EQ(WrittenWord(9, 6), 1);
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(WhiteBalanceItems(), 9);

  camera.written.reset();
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(WhiteBalanceItems(), 11);
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(WhiteBalanceItems(), 11) << "read again while shown: each register once";
  Pane("P10F")->SetValue(1);
  Press("Bccl");
  EXPECT_FALSE(camera.written);
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(WhiteBalanceItems(), 9);
  EXPECT_EQ(owner.quits, 0);
}

// 'P05a' at item 10: 'P05b' at 14 is refused with its alert, at 13 taken.
TEST_F(R220PersonalFncWinTest, FunctionFivesSecondValueStaysWithinThreeItems) {
  ASSERT_EQ(Open(), 0u);
  Pane("P05b")->SetValue(12);
  EXPECT_EQ(AlertOf([&] { Pane("P05b")->SetValue(14); }), kFn5Range);
  EXPECT_EQ(Value("P05b"), 12);
  EXPECT_EQ(window->GetItems()[5].GetSmallItemState(1), 12u);
  Pane("P05b")->SetValue(13);
  EXPECT_EQ(window->GetItems()[5].GetSmallItemState(1), 13u);
}

// The big-endian u16 at `at` of a file.
UInt16 FileWord(const std::vector<UInt8>& bytes, std::size_t at) { return UInt16(bytes.at(at) << 8 | bytes.at(at + 1)); }

std::vector<UInt8> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Save As writes header (1, 1) and the block big-endian; what is saved
// comes back exactly, the summary naming the file without its extension.
TEST_F(R220PersonalFncWinTest, FilesRoundTrip) {
  ASSERT_EQ(Open(), 0u);
  Pane("P23F")->SetValue(1);
  Pane("P27F")->SetValue(1);
  Pane("P27b")->SetValue(1);
  Pane("P30b")->SetValue(1);
  const setui::r220::PFnItems before = window->GetItems();
  ScriptedUser user;
  user.type("mine").pressReturn();
  Press("Bsvn");
  EXPECT_TRUE(user.finished());
  const std::vector<UInt8> bytes = ReadAll(folder.Path() / "mine.pfd");
  ASSERT_EQ(bytes.size(), 8 + camera.block.size());
  EXPECT_EQ(std::vector<UInt8>(bytes.begin(), bytes.begin() + 8), (std::vector<UInt8>{0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(FileWord(bytes, 8), 32) << "the count";
  EXPECT_EQ(FileWord(bytes, 10), 16) << "item 0's length";
  auto table = setui::r220::GetPersonalFunctionTable(camera.block);
  EXPECT_EQ(FileWord(bytes, 8 + table.value()[27].offset + 14), 4) << "radio b of P.Fn 27";
  EXPECT_EQ(FileWord(bytes, 8 + table.value()[23].offset + 8), 1) << "P.Fn 23 set";
  EXPECT_TRUE(Pane("Bsva")->IsEnabled());

  Press("Brst");
  EXPECT_EQ(window->GetItems()[23].GetMiddleItemState(), 0);
  PickFileDuring("mine.pfd", [&] { Press("Bopn"); });
  for (unsigned n = 0; n < 32; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(window->GetItems()[n].GetMiddleItemState(), before[n].GetMiddleItemState());
    for (UInt16 i = 0; i < before[n].GetSmallItemCnt(); ++i) {
      EXPECT_EQ(window->GetItems()[n].GetSmallItemState(i), before[n].GetSmallItemState(i)) << i;
    }
  }
  EXPECT_EQ(Value("P27b"), 1);
  EXPECT_TRUE(window->IsChanged());
  EXPECT_TRUE(Pane("Bapp")->IsEnabled());
  Pane("pclC")->SetValue(5);
  EXPECT_EQ(Summary().rfind("Settings of the file mine\r", 0), 0u) << Summary();
}

// A file named at length gives a summary line wider than the view: it is
// shown on one row and the view scrolls sideways to its end.
TEST_F(R220PersonalFncWinTest, ALongSummaryLineIsShownWhole) {
  ASSERT_EQ(Open(), 0u);
  const std::string name = std::string(55, 'W').append(" end");
  ASSERT_EQ(window->Save(folder.SpecOf(name + ".pfd")), 0u);
  PickFileDuring(name + ".pfd", [&] { Press("Bopn"); });
  Pane("pclC")->SetValue(5);
  ExpectLineShownWhole(*window, "Settings of the file " + name);
}

// A file that is not one of this camera's is refused whole: the window
// keeps what it shows. One that cannot be read says so.
TEST_F(R220PersonalFncWinTest, FilesRefusedWhole) {
  ASSERT_EQ(Open(), 0u);
  ASSERT_EQ(window->Save(folder.SpecOf("good.pfd")), 0u);
  const std::vector<UInt8> good = ReadAll(folder.Path() / "good.pfd");
  auto table = setui::r220::GetPersonalFunctionTable(camera.block);
  std::vector<UInt8> foreign = good;
  foreign[3] = 2;
  foreign[7] = 2;
  std::vector<UInt8> fn27 = good;
  fn27[8 + table.value()[27].offset + 15] = 1;
  folder.Write("short.pfd", {0, 0, 0, 1, 0});
  folder.Write("foreign.pfd", foreign);
  folder.Write("cut.pfd", std::vector<UInt8>(good.begin(), good.end() - 2));
  folder.Write("fn27.pfd", fn27);
  Pane("P06F")->SetValue(0);
  const struct {
    const char* name;
    const char* alert;
  } cases[] = {
      {"short.pfd", kNotAPFnFile},
      {"foreign.pfd", kNotAPFnFile},
      {"cut.pfd", kNotAPFnFile},
      {"fn27.pfd", kNotAPFnFile},
      {"missing.pfd", kUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UInt32 status = 0;
    EXPECT_EQ(AlertOf([&] { status = window->Open(folder.SpecOf(c.name)); }), c.alert);
    EXPECT_EQ(status, setui::r220::kPFnFileTold);
    EXPECT_EQ(window->GetItems()[6].GetMiddleItemState(), 0);
    EXPECT_EQ(Value("P06F"), 0);
  }
  EXPECT_EQ(window->GetCurrentFile()->name[1], 'g') << "still good.pfd";
}

// A value the camera does not take is told once and shows no menu item;
// the rest of the file loads.
TEST_F(R220PersonalFncWinTest, AValueOutsideTheRulesIsToldAndLeftOut) {
  ASSERT_EQ(Open(), 0u);
  ASSERT_EQ(window->Save(folder.SpecOf("good.pfd")), 0u);
  std::vector<UInt8> bytes = ReadAll(folder.Path() / "good.pfd");
  auto table = setui::r220::GetPersonalFunctionTable(camera.block);
  bytes[8 + table.value()[4].offset + 15] = 0x79;
  bytes[8 + table.value()[9].offset + 7] = 1;  // P.Fn 9 on and set
  bytes[8 + table.value()[9].offset + 9] = 1;
  folder.Write("tv79.pfd", bytes);
  UInt32 status = 1;
  EXPECT_EQ(AlertOf([&] { status = window->Open(folder.SpecOf("tv79.pfd")); }), kUnreadable);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(window->GetItems()[4].GetSmallItemState(0), 0u);
  EXPECT_EQ(Value("P04a"), 0) << "no item shown";
  EXPECT_EQ(Value("P04b"), 13);
  EXPECT_EQ(Value("P09F"), 1);
}

// A save that cannot be written, or whose values the camera would not
// take, says so and leaves the current file as it was.
TEST_F(R220PersonalFncWinTest, FailedSavesLeaveTheCurrentFile) {
  ASSERT_EQ(Open(), 0u);
  std::filesystem::create_directory(folder.Path() / "folder.pfd");
  UInt32 status = 0;
  EXPECT_EQ(AlertOf([&] { status = window->Save(folder.SpecOf("folder.pfd")); }), kUnreadable);
  EXPECT_EQ(status, setui::r220::kPFnFileTold);
  EXPECT_FALSE(window->GetCurrentFile());
  EXPECT_FALSE(Pane("Bsva")->IsEnabled());

  HoldEleven();
  EXPECT_EQ(AlertOf([&] { status = window->Save(folder.SpecOf("eleven.pfd")); }), kUnreadable);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "eleven.pfd"));
  EXPECT_FALSE(window->GetCurrentFile());
  EXPECT_EQ(owner.quits, 0);
}

// Opening a file the person may write turns Save on; opening a locked one
// turns it off, so the window never offers to write over it.
TEST_F(R220PersonalFncWinTest, ALockedFileLeavesSaveOff) {
  ASSERT_EQ(Open(), 0u);
  ASSERT_EQ(window->Save(folder.SpecOf("mine.pfd")), 0u);
  std::filesystem::copy_file(folder.Path() / "mine.pfd", folder.Path() / "locked.pfd");
  LockedFile locked(folder.Path() / "locked.pfd");
  PickFileDuring("mine.pfd", [&] { Press("Bopn"); });
  EXPECT_TRUE(Pane("Bsva")->IsEnabled());
  PickFileDuring("locked.pfd", [&] { Press("Bopn"); });
  const std::optional<FSSpec> current = window->GetCurrentFile();
  EXPECT_EQ(current ? platform::pascalToString(current->name) : "", "locked.pfd") << "the locked file is open";
  EXPECT_FALSE(Pane("Bsva")->IsEnabled());
}

// The camera's failures: the window answers their status and the main
// window ends the run; inside the window they end it themselves.
TEST_F(R220PersonalFncWinTest, DriverFailures) {
  camera.sizeStatus = 5;
  EXPECT_EQ(Open(), 5u);
  camera.sizeStatus = 0;
  camera.table.getPersonalFunctionEx = nullptr;
  EXPECT_EQ(Open(), 7u);
  camera.table.getPersonalFunctionEx = GetBlock;
  camera.table.getWhiteBalanceParameters = nullptr;
  EXPECT_EQ(Open(), 7u);
  camera.table.getWhiteBalanceParameters = GetWhiteBalance;
  camera.items[11].onOff = 1;
  camera.items[11].setting = 1;
  Store();
  EXPECT_EQ(Open(), 96u) << "P.Fn 11 has no control";
  camera.items[11] = sim::reflex::olderPersonalFunctions()[11];
  camera.items.pop_back();
  Store();
  EXPECT_EQ(Open(), 96u) << "31 items";
  camera.items = sim::reflex::olderPersonalFunctions();
  Store();
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(owner.quits, 0);

  HoldEleven();
  camera.calls.clear();
  Press("Bapp");
  EXPECT_EQ(camera.result, 96u) << "a value the camera does not take";
  EXPECT_TRUE(camera.calls.empty()) << "nothing sent";
  EXPECT_EQ(owner.quits, 1);
  Pane("P20a")->SetValue(9);
  Press("P20a");
  camera.setStatus = 4;
  Press("B_ok");
  EXPECT_EQ(camera.result, 4u);
  EXPECT_TRUE(window->IsVisible());
  camera.table.setPersonalFunctionEx = nullptr;
  Press("Bapp");
  EXPECT_EQ(camera.result, 7u);
  camera.getStatus = 6;
  Press("Bget");
  EXPECT_EQ(camera.result, 6u);
  EXPECT_EQ(owner.quits, 4);
}

// Escape is Close, Return OK; with the summary the target Command-A
// selects all of it.
TEST_F(R220PersonalFncWinTest, Keys) {
  ASSERT_EQ(Open(), 0u);
  Pane("P14F")->SetValue(1);
  window->HandleKeyPress(KeyDown(0x1B, 0x35));
  EXPECT_FALSE(window->IsVisible());
  EXPECT_FALSE(camera.written);

  ASSERT_EQ(Open(), 0u);
  Pane("pclC")->SetValue(5);
  auto* summary = dynamic_cast<LTextEditView*>(Pane("Ptev"));
  ASSERT_TRUE(LCommander::SwitchTarget(summary));
  window->HandleKeyPress(KeyDown('a', 0x00, cmdKey));
  EXPECT_EQ((**summary->GetMacTEH()).selEnd - (**summary->GetMacTEH()).selStart, SInt16(Summary().size()));
  Pane("P14F")->SetValue(1);
  window->HandleKeyPress(KeyDown('\r', 0x24));
  ASSERT_TRUE(camera.written);
  EXPECT_EQ(WrittenWord(14, 6), 1);
  EXPECT_FALSE(window->IsVisible());
}

// A number typed outside its range is refused when the person clicks
// elsewhere: the alert, and the field and the item back at the number read.
TEST_F(R220PersonalFncWinTest, NumbersOutsideTheirRangeAreRefusedOnTheNextClick) {
  ASSERT_EQ(Open(), 0u);
  Pane("pclC")->SetValue(3);
  Pane("P20F")->SetValue(1);
  auto* field = Pane("P20a");
  ASSERT_TRUE(LCommander::SwitchTarget(dynamic_cast<LCommander*>(field)));
  HoldEleven();
  const EventRecord click = ClickAt(*Pane("P21F"));
  EXPECT_EQ(AlertOf([&] { window->ClickInContent(click); }), kFn20Range);
  EXPECT_EQ(field->GetValue(), 10);
  EXPECT_EQ(window->GetItems()[20].GetSmallItemState(0), 10u);
}

// Reset shows the defaults and counts as a change; Read shows the camera's
// block again without reading the registers; Suspend disables the menus,
// Resume enables those of the functions set.
TEST_F(R220PersonalFncWinTest, ResetReadSuspendAndResume) {
  ASSERT_EQ(Open(), 0u);
  Press("Brst");
  EXPECT_EQ(Value("P06F"), 0);
  EXPECT_EQ(Value("P04a"), 21);
  EXPECT_TRUE(window->IsChanged());
  camera.calls.clear();
  Press("Bget");
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"size", "get"}));
  EXPECT_EQ(Value("P06F"), 1);
  EXPECT_FALSE(window->IsChanged());
  window->Suspend();
  EXPECT_FALSE(Pane("P04a")->IsEnabled());
  EXPECT_FALSE(Pane("P25a")->IsEnabled());
  window->Resume();
  EXPECT_TRUE(Pane("P04a")->IsEnabled()) << "P.Fn 4 is set";
  EXPECT_FALSE(Pane("P25a")->IsEnabled()) << "P.Fn 25 is not";
}

// A layout without a pane the window works with throws 'nilP' while the
// window is built.
TEST_F(R220PersonalFncWinTest, AMissingPaneThrowsNilPointer) {
  const std::initializer_list<ResIDT> layouts = {600, 601, 602, 603, 604, 605};
  ExpectEachMissingPaneThrows(
      layouts,
      {FOUR_CHAR_CODE("Pmpv"), FOUR_CHAR_CODE("pclC"), FOUR_CHAR_CODE("Ptev"), FOUR_CHAR_CODE("P20a"),
       FOUR_CHAR_CODE("P23c"), 609, FOUR_CHAR_CODE("Bapp"), FOUR_CHAR_CODE("Bsva"), FOUR_CHAR_CODE("Bsvn"),
       FOUR_CHAR_CODE("Bopn"), FOUR_CHAR_CODE("P06F"), FOUR_CHAR_CODE("P04a"), FOUR_CHAR_CODE("P30b")},
      [&] { delete LWindow::CreateWindow(setui::r220::kPersonalFncWinID, &owner); });
}

}  // namespace
}  // namespace setuitest::r220window
