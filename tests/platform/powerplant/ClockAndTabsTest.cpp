// Clocks and tabs read from a layout: their records, dates set by the
// program (leap days, the ends of the clock's range), dates typed by the
// person, tabs switched with the mouse; and the window as a picture.
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "ControlDefinitions.h"
#include "LClock.h"
#include "LException.h"
#include "LTabsControl.h"
#include "LWindow.h"
#include "PowerPlantFixture.h"
#include "platform/controls/ControlGeometry.h"
#include "platform/display/Display.h"

namespace powerplanttest {
namespace {

using testsupport::ScriptedUser;

constexpr unsigned char kUpArrow = 30;
constexpr UInt8 kUpArrowKey = 0x7E;

class ClockAndTabsTest : public PowerPlantTest {
 protected:
  void SetUp() override {
    PowerPlantTest::SetUp();
    window = LWindow::CreateWindow(610, &app);
    ASSERT_NE(window, nullptr);
    date = FindPane<LClock>(window, "Date");
    time = FindPane<LClock>(window, "Time");
    tabs = FindPane<LTabsControl>(window, "Dtab");
    ASSERT_TRUE(date && time && tabs);
  }
  void TearDown() override {
    delete window;
    PowerPlantTest::TearDown();
  }

  static LongDateRec DateOf(SInt16 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute, SInt16 second) {
    LongDateRec rec{};
    rec.ld.year = year;
    rec.ld.month = month;
    rec.ld.day = day;
    rec.ld.hour = hour;
    rec.ld.minute = minute;
    rec.ld.second = second;
    return rec;
  }
  static UInt32 SecondsOf(const LClock* clock) {
    LongDateRec rec;
    clock->GetLongDate(rec);
    UInt32 seconds = 0;
    DateToSeconds(&rec, &seconds);
    return seconds;
  }
  // Where tab `index` is, for a click.
  Point TabPoint(SInt32 index) const {
    Point local = platform::controls::valuePoint(tabs->GetMacControl(), index);
    return GlobalCentre(tabs, Rect{local.v, local.h, local.v, local.h});
  }

  TestApplication app;
  LWindow* window = nullptr;
  LClock* date = nullptr;
  LClock* time = nullptr;
  LTabsControl* tabs = nullptr;
};

TEST_F(ClockAndTabsTest, LayoutsGiveEachItsFields) {
  EXPECT_EQ(date->GetControlKind(), kControlClockDateProc);
  EXPECT_EQ(date->GetValueMessage(), FOUR_CHAR_CODE("date"));
  EXPECT_EQ(time->GetControlKind(), kControlClockTimeSecondsProc);
  EXPECT_EQ(time->GetValueMessage(), FOUR_CHAR_CODE("time"));
  ASSERT_NE(date->GetMacControl(), nullptr);
  EXPECT_EQ(time->GetSuperCommander()->GetSuperCommander(), window) << "in the tab group";

  EXPECT_EQ(tabs->GetValueMessage(), FOUR_CHAR_CODE("tcvM"));
  EXPECT_EQ(tabs->GetTabCount(), 3);
  EXPECT_EQ(tabs->GetTabTitle(3), "Table 3");
  EXPECT_EQ(tabs->GetTabTitle(4), "");
  EXPECT_EQ(tabs->GetTabIconID(1), 0);
  EXPECT_EQ(tabs->GetValue(), 2);
  EXPECT_EQ(tabs->GetMinValue(), 1) << "the range is the tabs', not the record's";
  EXPECT_EQ(tabs->GetMaxValue(), 3);
  ControlRef control = tabs->GetMacControl();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(GetControl32BitMaximum(control), 3);
  EXPECT_EQ(GetControl32BitValue(control), 2);
  ControlTabInfoRec info{};
  ASSERT_EQ(GetControlData(control, 3, kControlTabInfoTag, sizeof info, &info, nullptr), noErr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(info.name + 1), info.name[0]), "Table 3");

  // A clock or tabs of another control kind is a broken layout.
  for (ResIDT id : {611, 612}) {
    try {
      LWindow::CreateWindow(id, &app);
      ADD_FAILURE() << id << ": no exception";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), err_BadStream) << id;
    }
  }
}

// Dates set by the program are kept whole (the time clock holds the date
// too), carried over when out of range, shown by the toolbox control, and
// told to no one.
TEST_F(ClockAndTabsTest, DatesSetByTheProgramAreKeptAndToldToNoOne) {
  struct Case {
    const char* name;
    LongDateRec set;
    LongDateRec held;
    SInt16 dayOfWeek;  // 1 Sunday
    UInt32 seconds;
  };
  const Case cases[] = {
      {"leap day", DateOf(2000, 2, 29, 12, 30, 15), DateOf(2000, 2, 29, 12, 30, 15), 3, 3034672215u},
      {"no 29 February in 2001", DateOf(2001, 2, 29, 0, 0, 0), DateOf(2001, 3, 1, 0, 0, 0), 5, 3066249600u},
      {"the camera clock's zero", DateOf(1970, 1, 1, 0, 0, 0), DateOf(1970, 1, 1, 0, 0, 0), 5, 2082844800u},
      {"the first moment", DateOf(1904, 1, 1, 0, 0, 0), DateOf(1904, 1, 1, 0, 0, 0), 6, 0u},
      {"the last moment", DateOf(2040, 2, 6, 6, 28, 15), DateOf(2040, 2, 6, 6, 28, 15), 2, 0xFFFFFFFFu},
      {"61 seconds carry into the next year", DateOf(2030, 12, 31, 23, 59, 61), DateOf(2031, 1, 1, 0, 0, 1), 4,
       4007836801u},
  };
  RecordingListener listener;
  date->AddListener(&listener);
  time->AddListener(&listener);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (LClock* clock : {date, time}) {
      clock->SetLongDate(c.set);
      LongDateRec held;
      clock->GetLongDate(held);
      LongDateRec expected = c.held;
      expected.ld.dayOfWeek = c.dayOfWeek;
      EXPECT_EQ(std::memcmp(&held, &expected, sizeof held), 0);
      EXPECT_EQ(SecondsOf(clock), c.seconds);
      LongDateRec shown{};
      GetControlData(clock->GetMacControl(), kControlNoPart, kControlClockLongDateTag, sizeof shown, &shown, nullptr);
      EXPECT_EQ(std::memcmp(&shown, &expected, sizeof shown), 0) << "the toolbox control shows it";
    }
  }
  EXPECT_TRUE(listener.heard.empty());
}

// A click makes a clock the target; arrows and digits edit the field in
// front, each change told with the clock's message; Tab moves through the
// fields and then on to the next clock of the tab group.
TEST_F(ClockAndTabsTest, TypingEditsTheClockAndTellsItsMessage) {
  date->SetLongDate(DateOf(2004, 1, 5, 8, 0, 0));
  time->SetLongDate(DateOf(2004, 1, 5, 8, 0, 0));
  RecordingListener listener;
  date->AddListener(&listener);
  time->AddListener(&listener);
  ScriptedUser user;
  user.click(CentreOf(date)).key(kUpArrow, kUpArrowKey);  // January -> February
  user.pressTab().type("29");                             // day 2, then 29: 2004 is a leap year
  user.pressTab().pressTab();                             // past the year: on to the time clock
  user.key(kUpArrow, kUpArrowKey);                        // 8 -> 9 o'clock
  RunUntilDone(app, user);
  EXPECT_TRUE(time->IsTarget());
  LongDateRec edited;
  date->GetLongDate(edited);
  EXPECT_EQ(edited.ld.year, 2004);
  EXPECT_EQ(edited.ld.month, 2);
  EXPECT_EQ(edited.ld.day, 29);
  time->GetLongDate(edited);
  EXPECT_EQ(edited.ld.hour, 9);
  EXPECT_EQ(edited.ld.day, 5) << "the time clock keeps its own date";
  const MessageT d = FOUR_CHAR_CODE("date");
  EXPECT_EQ(listener.heard, (std::vector<MessageT>{d, d, d, FOUR_CHAR_CODE("time")}));
}

TEST_F(ClockAndTabsTest, ADisabledClockTakesNoTyping) {
  date->SetLongDate(DateOf(2010, 6, 1, 0, 0, 0));
  date->Disable();
  RecordingListener listener;
  date->AddListener(&listener);
  ScriptedUser user;
  user.click(CentreOf(date)).key(kUpArrow, kUpArrowKey);
  RunUntilDone(app, user);
  EXPECT_FALSE(date->IsTarget());
  EXPECT_EQ(SecondsOf(date), UInt32(3358195200u));
  EXPECT_TRUE(listener.heard.empty());
}

// A click on another tab brings it to the front and tells the new value; a
// click on the tab in front tells nothing. The program's SetValue is
// pinned to the tabs and told like a click.
TEST_F(ClockAndTabsTest, ClickingATabSwitchesAndTellsTheNewValue) {
  RecordingListener listener;
  tabs->AddListener(&listener);
  ScriptedUser user;
  user.click(TabPoint(3)).click(TabPoint(3)).click(TabPoint(1));
  RunUntilDone(app, user);
  EXPECT_EQ(tabs->GetValue(), 1);
  EXPECT_EQ(GetControl32BitValue(tabs->GetMacControl()), 1);
  EXPECT_EQ(listener.values, (std::vector<SInt32>{3, 1}));
  tabs->SetValue(7);
  EXPECT_EQ(tabs->GetValue(), 3);
  EXPECT_EQ(GetControl32BitValue(tabs->GetMacControl()), 3);
  const MessageT m = FOUR_CHAR_CODE("tcvM");
  EXPECT_EQ(listener.heard, (std::vector<MessageT>{m, m, m}));
}

// CAMLINK_SAMPLE_CLOCKS_AND_TABS=file.png writes the picture where a person
// can look at it.
TEST_F(ClockAndTabsTest, TheWindowDrawsItsClocksAndTabs) {
  date->SetLongDate(DateOf(2024, 2, 29, 13, 45, 30));
  time->SetLongDate(DateOf(2024, 2, 29, 13, 45, 30));
  tabs->SetValue(3);
  window->UpdatePort();
  const char* sample = std::getenv("CAMLINK_SAMPLE_CLOCKS_AND_TABS");
  std::filesystem::path picture = sample != nullptr
                                      ? std::filesystem::path(sample)
                                      : std::filesystem::path(::testing::TempDir()) / "powerplant-clocks-and-tabs.png";
  ASSERT_TRUE(platform::display::writeWindowPng(window->GetMacWindowRef(), picture));
  EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}

}  // namespace
}  // namespace powerplanttest
