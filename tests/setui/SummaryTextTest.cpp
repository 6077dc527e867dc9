// The personal-function summaries of both generations, assembled from
// texts that name where they came from: "603.n" is item n of STR# 603,
// "<P04a>" the current item of pop-up 'P04a', a bare pane ID its title.
#include <gtest/gtest.h>

#include "SetuiFixture.h"
#include "setui/newer/PFnSummary.h"
#include "setui/older/PFnSummary.h"

namespace setuitest {
namespace {

using Lines = std::vector<std::string>;

// Reads the high byte first, so the ID 'P04a' comes back as "P04a".
std::string PaneName(PaneIDT pane) {
  std::string name(4, ' ');
  for (int i = 0; i < 4; ++i) name[i] = static_cast<char>((pane >> (24 - 8 * i)) & 0xFF);
  return name;
}

// Each text shows where it came from, so an expected line can be traced to the list, pane and
// number that built it.
class FakeTexts : public setui::SummaryTexts {
 public:
  std::string ListItem(ResIDT list, SInt16 index) const override {
    const std::string item = std::to_string(list) + "." + std::to_string(index);
    switch (list) {
      // The format lists of both generations keep their conversions, so the arguments the summary
      // code passes show up in the result.
      case 351:  // file line formats
      case 601:
        return "file " + item + " %s";
      case 353:  // function line formats (setui_r210's function 23 takes four numbers)
      case 603:
        // Every function's format is F<index>=%d, except function 23 of list 353, which takes four
        // numbers.
        return list == 353 && index == 23 ? "F23=%d %d/%d/%d"
                                          : std::string(1, 'F').append(std::to_string(index)).append("=%d");
      case 354:  // separators
      case 604:
        // Item 1 is "," and any other item ";", so the expected lines show which separator item
        // the code asked for.
        return index == 1 ? "," : ";";
      case 350:  // option list formats
      case 606:
        return "[%s]";
      default:
        return item;
    }
  }
  std::string Title(PaneIDT pane) const override { return PaneName(pane); }
  std::string PopupItem(PaneIDT pane) const override {
    return std::string(1, '<').append(PaneName(pane)).append(1, '>');
  }
  // A pane ending in 'a' gives 97 - 97 + 10 = 10 and one ending in 'b' gives 11; these are the 10,
  // 11 and 12 in the expected lines.
  SInt32 Number(PaneIDT pane) const override { return static_cast<SInt32>(pane & 0xFF) - 'a' + 10; }
};

// ---- The newer page

struct NewerCase {
  const char* what;
  setui::PFnModel model;
  UInt16 function, state;
  std::vector<UInt16> values;
  std::string line;
};

// With the default state, the state line is item 602.1; with changed set it becomes 602.2.
Lines NewerLines(setui::PFnModel model, const setui::PFnUITable& table, const setui::NewerSummaryState& state = {}) {
  return setui::NewerPFnSummaryLines(model, table, state, FakeTexts());
}

// Each slot is numbered by its index and given a value count from the table below; every state
// starts at 0.
setui::PFnUITable NewerTable() {
  const UInt16 counts[32] = {0, 5, 4, 4, 2, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 2, 1, 0, 0, 3, 0, 9, 0, 3, 0, 0, 0, 0};
  setui::PFnUITable table{};
  for (UInt16 n = 0; n < 32; ++n) {
    table[n].number = n;
    table[n].count = counts[n];
  }
  return table;
}

TEST(SummaryTextTest, NewerWithNothingSetIsTheStateLineAndAnEmptyLine) {
  EXPECT_EQ(NewerLines(setui::PFnModel::kW12, NewerTable()), (Lines{"602.1", ""}));
}

TEST(SummaryTextTest, NewerFunctionLines) {
  using setui::PFnModel;
  // The values are copied into the function's slot. For example, {1, 0, 1, 0, 0} picks items 1 and
  // 3 of list 605, each followed by ";", inside "[%s]". Function 23's p23a10 and the following
  // parts take their numbers from FakeTexts::Number, not from the values.
  const NewerCase cases[] = {
      {"options 1 and 3", PFnModel::kW12, 1, 1, {1, 0, 1, 0, 0}, "F1=1,[605.1;605.3;]"},
      {"no option", PFnModel::kW12, 1, 1, {0, 0, 0, 0, 0}, "F1=1"},
      {"function 2's names", PFnModel::kR230, 2, 2, {0, 0, 0, 1}, "F2=0,[607.4;]"},
      {"the first radio button", PFnModel::kW12, 3, 1, {0, 1, 1, 0}, "F3=1,P03b"},
      {"no radio button", PFnModel::kW12, 3, 1, {0, 0, 0, 0}, "F3=1"},
      {"function 27", PFnModel::kR230, 27, 2, {0, 0, 1}, "F27=0,P27c"},
      {"two menus", PFnModel::kW12, 5, 2, {1, 3}, "F5=0,p05a<P05a>,p05b<P05b>"},
      {"function 19 in setui_w12", PFnModel::kW12, 19, 1, {1, 1}, "F19=1,p19b<P19b>"},
      {"function 19 in setui_r230", PFnModel::kR230, 19, 1, {1, 1}, "F19=1,p19a<P19a>,p19b<P19b>"},
      {"function 20", PFnModel::kW12, 20, 1, {5}, "F20=1,p20a10"},
      {"function 23 in setui_w12", PFnModel::kW12, 23, 1, {6, 16, 2}, "F23=1,p23a10sec1,p23b11sec1,p23c12sec1"},
      {"function 23 in setui_r230", PFnModel::kR230, 23, 1, {6, 16, 2}, "F23=1,p23a10PSec,p23b11PSec,p23c12PSec"},
      {"a function without values", PFnModel::kW12, 9, 1, {}, "F9=1"},
  };
  for (const NewerCase& c : cases) {
    SCOPED_TRACE(c.what);
    setui::PFnUITable table = NewerTable();
    table[c.function].state = c.state;
    // An empty value list leaves the slot's values as NewerTable made them.
    std::copy(c.values.begin(), c.values.end(), table[c.function].values);
    // The one function line comes after the state line and an empty line.
    EXPECT_EQ(NewerLines(c.model, table), (Lines{"602.1", "", c.line}));
  }
}

// Functions are set out of order, yet their lines come out by number. As the expected lines show,
// state 1 prints as 1 and state 2 as 0, while states 0 and 3 give no line.
TEST(SummaryTextTest, NewerLinesInFunctionOrderAndOnlyForSetFunctions) {
  setui::PFnUITable table = NewerTable();
  table[25].state = 1;
  table[8].state = 2;
  table[4].state = 0;
  table[31].state = 1;
  table[7].state = 3;
  Lines lines =
      NewerLines(setui::PFnModel::kW12, table, {.fileName = std::nullopt, .fileEdited = false, .changed = true});
  EXPECT_EQ(lines, (Lines{"602.2", "", "F8=0,p08a<P08a>",
                          "F25=1,p25a<P25a>,p25b<P25b>,p25c<P25c>,p25d<P25d>,p25e<P25e>,p25f<P25f>,p25g<P25g>,"
                          "p25h<P25h>,p25i<P25i>",
                          "F31=1"}));
}

TEST(SummaryTextTest, NewerFileLine) {
  const struct {
    setui::PFnModel model;
    const char* name;
    bool edited;
    const char* line;
  } cases[] = {
      {setui::PFnModel::kW12, "abc.def", true, "file 601.2 *abc"},
      {setui::PFnModel::kW12, "abc.def", false, "file 601.2 abc"},
      {setui::PFnModel::kR230, "..x.y.pfd", true, "file 601.1 x"},
      {setui::PFnModel::kR230, "...", false, "file 601.1 "},
  };
  for (const auto& c : cases) {
    // A file name puts a file line first, from item 2 or 1 of list 601 depending on the model,
    // with "*" when edited. The name keeps only the part before the first dot after any leading
    // dots, so "..x.y.pfd" gives x and "..." gives nothing.
    Lines lines = NewerLines(c.model, NewerTable(), {.fileName = c.name, .fileEdited = c.edited, .changed = false});
    EXPECT_EQ(lines, (Lines{c.line, "602.1", ""})) << c.name;
  }
}

// ---- The older windows

template <typename T>
std::vector<setui::CPersonalFnc<T>> OlderItems(setui::OlderPlugin plugin) {
  // One item for each function of the plug-in, each set up for its number, with no state given
  // yet.
  std::vector<setui::CPersonalFnc<T>> items(setui::OlderPFnCount(plugin));
  for (unsigned n = 0; n < items.size(); ++n) setui::SetUpPFnItem(items[n], plugin, n);
  return items;
}

template <typename T>
void Set(std::vector<setui::CPersonalFnc<T>>& items, unsigned n, SInt32 state, std::vector<T> values) {
  // The values go into item data slots 0, 1, 2 and so on in order; an empty list sets only the
  // state.
  items[n].SetState(state);
  for (UInt16 i = 0; i < values.size(); ++i) items[n].SetItemData(i, values[i]);
}

template <typename T>
Lines OlderLines(setui::OlderPlugin plugin, const std::vector<setui::CPersonalFnc<T>>& items,
                 std::optional<std::string> file = std::nullopt, SInt16 stateItem = 1, UInt32 result = 0) {
  FakeTexts texts;
  Lines lines;
  // The return value must equal `result`, which is 0 unless the test expects an error; the lines
  // are returned either way.
  EXPECT_EQ(setui::OlderPFnSummary<T>(plugin, items, texts).Lines(file, stateItem, lines), result);
  return lines;
}

TEST(SummaryTextTest, OlderWithNothingSetIsTheStateLineAndAnEmptyLine) {
  EXPECT_EQ(OlderLines(setui::OlderPlugin::kR210, OlderItems<UInt16>(setui::OlderPlugin::kR210)), (Lines{"352.1", ""}));
  // With stateItem 2, setui_r220's state line is item 602.2, while setui_r210 uses list 352.
  EXPECT_EQ(OlderLines(setui::OlderPlugin::kR220, OlderItems<UInt32>(setui::OlderPlugin::kR220), {}, 2),
            (Lines{"602.2", ""}));
}

TEST(SummaryTextTest, OlderFunctionLinesOfSetuiR210) {
  using setui::kPFnSetOff;
  using setui::kPFnSetOn;
  auto items = OlderItems<UInt16>(setui::OlderPlugin::kR210);
  Set<UInt16>(items, 1, kPFnSetOn, {1, 0, 1, 0, 0, 0});
  Set<UInt16>(items, 2, kPFnSetOff, {0, 1, 1, 0});
  Set<UInt16>(items, 3, kPFnSetOn, {0, 0, 1, 0});
  Set<UInt16>(items, 8, kPFnSetOn, {2});
  Set<UInt16>(items, 19, kPFnSetOn, {0, 3});
  Set<UInt16>(items, 20, kPFnSetOn, {12});
  Set<UInt16>(items, 23, kPFnSetOff, {6, 16, 2});
  Set<UInt16>(items, 25, kPFnSetOn, {1, 0, 3});
  Set<UInt16>(items, 14, kPFnSetOff, {});
  // setui_r210 keeps the file's extension (x.pfd). Function 23 uses list 353's four-number format,
  // and its three numbers 10/11/12 come from the fake's Number.
  EXPECT_EQ(
      OlderLines(setui::OlderPlugin::kR210, items, "x.pfd"),
      (Lines{"file 351.1 x.pfd", "352.1", "", "F1=1,[,355.1;355.3]", "F2=0,,P02b;P02c", "F3=1,,P03c", "F8=1,P08a<P08a>",
             "F14=0,", "F19=1,;P19b<P19b>", "F20=1,P20a", "F23=0 10/11/12,", "F25=1,P25a<P25a>;P25c<P25c>"}));
}

TEST(SummaryTextTest, OlderFunctionLinesOfSetuiR220) {
  using setui::kPFnSetOn;
  auto items = OlderItems<UInt32>(setui::OlderPlugin::kR220);
  Set<UInt32>(items, 2, kPFnSetOn, {0, 1, 0, 1});
  Set<UInt32>(items, 20, kPFnSetOn, {12});
  Set<UInt32>(items, 30, kPFnSetOn, {0, 1});
  EXPECT_EQ(OlderLines(setui::OlderPlugin::kR220, items, "x.pfd"),
            (Lines{"file 601.1 x", "602.1", "", "F2=1,[,607.2;607.4]", "F20=1,PF20P20a", "F30=1,,P30b"}));
}

// setui_r220 has no line for function 0: the text ends there with 99.
TEST(SummaryTextTest, OlderR220FunctionZeroEndsTheText) {
  auto items = OlderItems<UInt32>(setui::OlderPlugin::kR220);
  // Items 0 and 1 are both on, yet only the state lines come back, with kSummaryLineError, so
  // function 1 adds no line after function 0.
  items[0].SetState(setui::kPFnSetOn);
  items[1].SetState(setui::kPFnSetOn);
  EXPECT_EQ(OlderLines(setui::OlderPlugin::kR220, items, {}, 1, setui::kSummaryLineError), (Lines{"602.1", ""}));
}

// Formats come from resources: conversions without their argument give
// nothing, others stay, and no line outgrows the window's buffer.
TEST(SummaryTextTest, FormatsAreAppliedSafely) {
  // %d takes 7, %% prints one %, %s takes "a", %x stays as written, and the last %d, with no
  // argument left, gives nothing.
  EXPECT_EQ(setui::FormatSummary("%d%% %s %x %d", {SInt32{7}, std::string_view("a")}), "7% a %x ");
  EXPECT_EQ(setui::FormatSummary("%s", {SInt32{7}}), "");
  EXPECT_EQ(setui::FormatSummary("end %", {}), "end %");
  // A 5000-byte format is cut to exactly kSummaryLineBytes.
  EXPECT_EQ(setui::FormatSummary(std::string(5000, 'w'), {}).size(), setui::kSummaryLineBytes);
  std::string line(1020, 'x');
  // Only the bytes that fit are appended: after 1020 bytes, 3 of the 6 remain.
  setui::AppendToLine(line, "abcdef");
  EXPECT_EQ(line, std::string(1020, 'x') + "abc");
}

// ---- The plug-ins' own string lists

class PluginTexts : public FakeTexts {
 public:
  explicit PluginTexts(const Plugin& plugin) : mPlugin(plugin) {}
  // Only list items come from the plug-in's own STR# resources; titles, pop-up items and numbers
  // stay fake, which is why p20a10 and 10/11/12 appear in the real lines.
  std::string ListItem(ResIDT list, SInt16 index) const override { return pluginString(mPlugin, list, index); }

 private:
  const Plugin& mPlugin;
};

class PluginSummaryTest : public SetuiTest {};

TEST_F(PluginSummaryTest, EachPluginsListsMakeItsLines) {
  setui::PFnUITable table = NewerTable();
  table[1].state = 1;
  table[1].values[0] = table[1].values[2] = 1;
  table[20].state = 2;
  // setui_w12 and setui_r230 are both expected to give the same lines from their own lists.
  for (const Plugin* plugin : {&kPlugins[0], &kPlugins[1]}) {
    setui::PFnModel model = plugin == &kPlugins[0] ? setui::PFnModel::kW12 : setui::PFnModel::kR230;
    Lines lines = setui::NewerPFnSummaryLines(
        model, table, {.fileName = "mine.pfd", .fileEdited = false, .changed = true}, PluginTexts(*plugin));
    EXPECT_EQ(lines, (Lines{"Settings of the file mine", "The settings differ from those in the camera.", "",
                            "P.Fn 1 (1) (Program; Aperture priority; )", "P.Fn 20 (0) p20a10"}))
        << plugin->name;
  }
  auto r210 = OlderItems<UInt16>(setui::OlderPlugin::kR210);
  Set<UInt16>(r210, 23, setui::kPFnSetOn, {6, 16, 2});
  Set<UInt16>(r210, 1, setui::kPFnSetOff, {0, 1, 0, 0, 0, 1});
  Lines lines;
  ASSERT_EQ(
      setui::OlderPFnSummary<UInt16>(setui::OlderPlugin::kR210, r210, PluginTexts(kPlugins[3])).Lines({}, 1, lines),
      0u);
  // The option names and the "(0):" form come from setui_r210's own lists; function 23's numbers
  // come again from the fake.
  EXPECT_EQ(lines, (Lines{"The settings are those read from the camera.", "", "P.Fn 1 (0): (: option 2, option 6)",
                          "P.Fn 23 (1): 10/11/12: "}));
  auto r220 = OlderItems<UInt32>(setui::OlderPlugin::kR220);
  Set<UInt32>(r220, 27, setui::kPFnSetOn, {0, 1, 0});
  ASSERT_EQ(setui::OlderPFnSummary<UInt32>(setui::OlderPlugin::kR220, r220, PluginTexts(kPlugins[4]))
                .Lines("a.pfd", 2, lines),
            0u);
  // stateItem 2 gives setui_r220's "differ" line, and the file line names a.pfd without its
  // extension.
  EXPECT_EQ(lines, (Lines{"Settings of the file a", "The settings differ from those in the camera.", "",
                          "P.Fn 27 (1): : P27b"}));
}

}  // namespace
}  // namespace setuitest
