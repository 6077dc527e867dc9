// The plug-ins' shared widgets in a window of the tests' own, run by a
// dialog handler and driven by the scripted user: the filtered edit field's
// keys as one table, its one process-wide "refused first byte" mark, pasting
// past its filter; the text column; the fitted static text.
#include "LListener.h"
#include "LWindow.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "StDialogHandler.h"
#include "URegistrar.h"
#include "UTextTraits.h"
#include "platform/PascalString.h"
#include "platform/textedit/Scrap.h"
#include "setui/common/ClassRegistration.h"
#include "setui/common/OrvaEditText.h"
#include "setui/common/OrvaTextColumn.h"
#include "setui/newer/RcStaticText.h"

namespace setuitest {
namespace {

using setui::OrvaEditText;
using testsupport::ScriptedUser;

constexpr ResIDT kWidgetsWindow = 4000;

// Keeps every message heard, with its parameter, in arrival order, so a test can check both what a
// broadcaster sent and with which argument.
struct Recorder : LListener {
  void ListenToMessage(MessageT message, void* ioParam) override {
    heard.push_back(message);
    params.push_back(ioParam);
  }
  std::vector<MessageT> heard;
  std::vector<void*> params;
};

// The descriptor comes back as a length-prefixed Str255 and is turned into a std::string for
// comparison.
std::string TextOf(const LPane* pane) {
  Str255 text;
  pane->GetDescriptor(text);
  return platform::pascalToString(text);
}

class WidgetsTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    setui::RegisterFrameworkClasses();
    RegisterClass_(OrvaEditText);
    RegisterClass_(setui::COrvaTextColumn);
    RegisterClass_(setui::C_RcStaticText);
    // Reset here and again in TearDown, so state that OrvaEditText keeps across instances starts
    // fresh in each test and does not carry into the next.
    OrvaEditText::ResetForTests();
    handler = std::make_unique<StDialogHandler>(kWidgetsWindow, nullptr);
  }
  void TearDown() override {
    handler.reset();
    OrvaEditText::ResetForTests();
    SetuiTest::TearDown();
  }

  template <typename T>
  T* Pane(const char (&id)[5]) {
    // The id is the four characters plus their terminator. The dynamic_cast yields null when no
    // pane has that ID and also when the pane is of another type.
    T* pane = dynamic_cast<T*>(handler->GetDialog()->FindPaneByID(FOUR_CHAR_CODE(id)));
    EXPECT_NE(pane, nullptr) << id;
    return pane;
  }
  // Handles events until the user's steps are done and a few more passes.
  void Run(ScriptedUser& user) {
    // Stops after three passes in a row with the script finished, or after 2000 passes. If the
    // last step is done in pass 10, passes 10, 11 and 12 make quiet 1, 2 and 3, and the loop ends,
    // leaving two passes for what that step set off.
    for (int quiet = 0, pass = 0; quiet < 3 && pass < 2000; ++pass) {
      handler->DoDialog();
      quiet = user.finished() ? quiet + 1 : 0;
    }
    EXPECT_TRUE(user.finished());
  }

  std::unique_ptr<StDialogHandler> handler;
};

struct Key {
  unsigned char charCode;
  EventModifiers modifiers = 0;
};

// Each case types into one field from empty: what the field holds after,
// and whether a key reached the dialog's default button.
TEST_F(WidgetsTest, FilteredFieldsTakeTheirKeysAsTabled) {
  struct Case {
    const char* what;
    char field[5];
    bool filterOn;
    std::vector<Key> keys;
    std::string expected;
    bool reachesDefault;
  };
  // A refused key can cost the key after it. In "below the range", 0x1F is refused and so is the
  // 'f' after it, which leaves "eg". In the last case fldN keeps four of the five digits.
  const Case cases[] = {
      {"filter off: every key is the edit text's",
       "fldA",
       false,
       {{'A'}, {0x81}, {'B'}},
       "A\x81"
       "B",
       false},
      {"filter off: Return passes up", "fldB", false, {{'x'}, {13}}, "x", true},
      {"a two-byte character, then a character", "fldA", true, {{'a'}, {0x81}, {0x40}, {'b'}}, "ab", false},
      {"a refused second byte leaves the mark", "fldA", true, {{0x81}, {0x9F}, {'c'}, {'d'}}, "d", false},
      {"below the range", "fldA", true, {{'e'}, {0x1F}, {'f'}, {'g'}}, "eg", false},
      {"Return is swallowed", "fldA", true, {{'h'}, {13}}, "h", false},
      {"the key filter's delete key", "fldB", true, {{'i'}, {'j'}, {0x08}}, "i", false},
      {"Return that the key filter passes up reaches the dialog", "fldB", true, {{'k'}, {13}}, "k", true},
      {"a key the key filter refuses sets no mark", "fldN", true, {{'1'}, {'a'}, {'2'}}, "12", false},
      {"Command keys are the edit text's", "fldA", true, {{'l'}, {'a', cmdKey}, {'m'}}, "m", false},
      {"within the maximum characters", "fldN", true, {{'1'}, {'2'}, {'3'}, {'4'}, {'5'}}, "1234", false},
  };
  Recorder recorder;
  // Any message from the default button "Bok " counts as a key that reached it. The one listener
  // serves every case and is emptied before each.
  dynamic_cast<LBroadcaster*>(handler->GetDialog()->FindPaneByID(FOUR_CHAR_CODE("Bok ")))->AddListener(&recorder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset per case as well as per test, so a refused-byte mark left by one case's keys cannot
    // refuse the first key of the next.
    OrvaEditText::ResetForTests();
    recorder.heard.clear();
    auto* field = Pane<OrvaEditText>(c.field);
    ASSERT_NE(field, nullptr);
    field->SetDescriptor(reinterpret_cast<ConstStr255Param>(""));
    if (c.filterOn) field->SetUseStrFilter();
    // Once on, a field's filter stays on: the table turns it on last.
    ASSERT_EQ(field->UsesStrFilter(), c.filterOn);
    // The field becomes the key target, so the scripted keys go to it.
    ASSERT_TRUE(LCommander::SwitchTarget(field));
    ScriptedUser user;
    for (const Key& key : c.keys) user.key(key.charCode, 0, key.modifiers);
    Run(user);
    EXPECT_EQ(TextOf(field), c.expected);
    EXPECT_EQ(!recorder.heard.empty(), c.reachesDefault);
  }
}

// One mark for every field: a first byte refused in one field refuses the
// next character typed in another.
TEST_F(WidgetsTest, TheRefusedFirstByteMarkIsSharedByAllFields) {
  auto* first = Pane<OrvaEditText>("fldA");
  auto* second = Pane<OrvaEditText>("fldB");
  ASSERT_TRUE(first && second);
  first->SetUseStrFilter();
  second->SetUseStrFilter();
  ASSERT_TRUE(LCommander::SwitchTarget(first));
  ScriptedUser user;
  // 0x88 is refused in the first field and sets the mark. After the switch, 'q' is refused in the
  // second field by that mark and 'r' is kept.
  user.type("p").key(0x88, 0).then([&] { LCommander::SwitchTarget(second); }).type("qr");
  Run(user);
  EXPECT_EQ(TextOf(first), "p");
  EXPECT_EQ(TextOf(second), "r");
}

// Pasted text is not filtered; the field's maximum length holds for it.
TEST_F(WidgetsTest, PastedTextBypassesTheFilterWithinTheMaximum) {
  auto* field = Pane<OrvaEditText>("fldN");
  ASSERT_NE(field, nullptr);
  field->SetUseStrFilter();
  ASSERT_TRUE(LCommander::SwitchTarget(field));
  // The scrap holds three bytes, so one paste plus the typed '7' fills fldN's four.
  platform::textedit::setScrapText("x\x81y");
  ScriptedUser user;
  user.key('v', 0x09, cmdKey).type("7");
  std::string afterFirst;
  // look runs between steps and records the text after the first paste and the '7', before the
  // second paste.
  user.look([&] { afterFirst = TextOf(field); }).key('v', 0x09, cmdKey);
  Run(user);
  EXPECT_EQ(afterFirst, "x\x81y7");
  // A second paste would make 7 characters of at most 4: refused.
  EXPECT_EQ(TextOf(field), "x\x81y7");
}

TEST_F(WidgetsTest, OldValuesStayWithinTheRange) {
  auto* field = Pane<OrvaEditText>("fldA");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetMinValue(), 2);
  EXPECT_EQ(field->GetMaxValue(), 99);
  EXPECT_EQ(field->GetOldValue(), 0);
  EXPECT_FALSE(field->UsesStrFilter());
  // Values in 2..99, both bounds included, are kept. Any value outside falls back to the minimum
  // 2, not to the nearer bound, so 100 gives 2, not 99.
  const std::pair<SInt32, SInt32> cases[] = {{50, 50}, {2, 2}, {99, 99}, {100, 2}, {1, 2}, {-5, 2}};
  for (auto [value, kept] : cases) {
    field->SetOldValue(value);
    EXPECT_EQ(field->GetOldValue(), kept) << value;
  }
}

TEST_F(WidgetsTest, TextColumnsListTheirStringsAndTellDoubleClicks) {
  auto* column = Pane<setui::COrvaTextColumn>("list");
  auto* empty = Pane<setui::COrvaTextColumn>("none");
  ASSERT_TRUE(column && empty);
  TableIndexT rows, cols;
  empty->GetTableSize(rows, cols);
  EXPECT_EQ(rows, 0u);
  column->GetTableSize(rows, cols);
  ASSERT_EQ(rows, 3u);
  EXPECT_EQ(cols, 1u);
  char cell[16];
  UInt32 size = sizeof cell;
  // Cells are {row, column} counted from 1, so {3, 1} is the last row. size goes in as the
  // buffer's size and comes back as the number of bytes written.
  column->GetCellData({3, 1}, cell, size);
  EXPECT_EQ(std::string(cell, size), "Tungsten");
  Recorder recorder;
  column->AddListener(&recorder);
  Rect second;
  column->GetCellRect({2, 1}, second);
  Rect content;
  GetWindowBounds(column->GetMacWindow(), kWindowContentRgn, &content);
  // A Point is {v, h}. The cell's centre is relative to the window content, so adding the content
  // region's top-left makes it a global position for the click.
  Point where{SInt16(content.top + (second.top + second.bottom) / 2),
              SInt16(content.left + (second.left + second.right) / 2)};
  ScriptedUser user;
  // Two clicks at one spot make a double-click: row 2 is selected and the column broadcasts "dblM"
  // once, with itself as the parameter.
  user.click(where).click(where);
  Run(user);
  EXPECT_EQ(column->GetSelectedCell(), (STableCell{2, 1}));
  ASSERT_EQ(recorder.heard, std::vector<MessageT>{FOUR_CHAR_CODE("dblM")});
  EXPECT_EQ(recorder.params[0], static_cast<void*>(column));
}

TEST_F(WidgetsTest, StaticTextsFitTheirText) {
  auto* left = Pane<setui::C_RcStaticText>("rcL ");
  auto* centred = Pane<setui::C_RcStaticText>("rcC ");
  auto* right = Pane<setui::C_RcStaticText>("rcR ");
  auto* empty = Pane<setui::C_RcStaticText>("rcE ");
  ASSERT_TRUE(left && centred && right && empty);
  GrafPtr saved;
  GetPort(&saved);
  // The width and font metrics are measured in the window's port under text traits 0, and the
  // previous port is then restored.
  SetPortWindowPort(left->GetMacWindow());
  UTextTraits::SetPortTextTraits(0);
  SInt16 textWidth =
      StringWidth(reinterpret_cast<ConstStr255Param>("\x0B"
                                                     "Fitted text"));
  FontInfo font;
  GetFontInfo(&font);
  SetPort(saved);
  for (auto* text : {left, centred, right}) {
    SInt16 width, height;
    text->GetFrameSize(width, height);
    // Each fitted frame is the text width plus 6 wide and one line (ascent + descent + leading)
    // high, and it stays at h 10.
    EXPECT_EQ(width, textWidth + 6);
    EXPECT_EQ(height, font.ascent + font.descent + font.leading);
    SInt32 h, v;
    text->GetFrameLocation(h, v);
    EXPECT_EQ(h, 10);
  }
  SInt16 width, height;
  empty->GetFrameSize(width, height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  // Placed by the justification within the (now fitted) frame.
  Str255 text;
  Rect frame;
  right->_calcTextFrame(frame, right->GetDescriptor(text));
  // With the frame at h 10 and textWidth + 6 wide, right, centred and left justification put the
  // text frame's left edge at 4, 10 and 16.
  EXPECT_EQ(frame.left, 10 - 6);
  EXPECT_EQ(frame.right, 10 + textWidth);
  centred->_calcTextFrame(frame, centred->GetDescriptor(text));
  EXPECT_EQ(frame.left, 10);
  left->_calcTextFrame(frame, left->GetDescriptor(text));
  EXPECT_EQ(frame.left, 16);
}

}  // namespace
}  // namespace setuitest
