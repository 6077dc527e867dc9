// Edit fields and their key filters: the records read, keys sorted by each
// filter, typing and pasting through the scripted user within the field's
// maximum length.
#include "LEditField.h"
#include "LEditText.h"
#include "PowerPlantFixture.h"
#include "UKeyFilters.h"
#include "platform/textedit/Scrap.h"

namespace powerplanttest {
namespace {

using testsupport::ScriptedUser;

class EditFieldsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenWindow(700);
  }
};

TEST_F(EditFieldsTest, ReadsTheEditTextAndEditFieldRecords) {
  auto* number = Pane<LEditText>("num ");
  auto* name = Pane<LEditField>("name");
  auto* free = Pane<LEditText>("free");
  ASSERT_TRUE(number && name && free);
  EXPECT_EQ(TextOf(number), "12");
  EXPECT_EQ(number->GetValue(), 12);
  EXPECT_EQ(number->GetMaxChars(), 4);
  EXPECT_EQ(number->GetKeyFilter(), &UKeyFilters::IntegerField);
  EXPECT_EQ(number->GetValueMessage(), FOUR_CHAR_CODE("numM"));
  EXPECT_EQ(number->GetMaxValue(), 9999);
  EXPECT_NE(number->GetMacTEH(), nullptr);
  EXPECT_EQ(TextOf(name), "Owner");
  EXPECT_EQ(name->GetMaxChars(), 8);
  EXPECT_EQ(name->GetKeyFilter(), &UKeyFilters::PrintingCharField);
  EXPECT_EQ(name->GetValueMessage(), msg_Nothing);
  EXPECT_EQ(free->GetMaxChars(), LEditText::kMaxCharsLimit);
  EXPECT_EQ(free->GetKeyFilter(), nullptr);
  number->SetValue(-305);
  EXPECT_EQ(TextOf(number), "-305");
}

TEST(KeyFiltersTest, EachFilterSortsTheKeys) {
  using Filter = TEKeyFilterFunc;
  struct Case {
    UInt8 filterID;
    UInt16 charCode;
    EKeyStatus expected;
  };
  const Case cases[] = {
      {keyFilter_Integer, '7', keyStatus_Input},         {keyFilter_Integer, 'a', keyStatus_Reject},
      {keyFilter_Integer, '-', keyStatus_Reject},        {keyFilter_Integer, 0x08, keyStatus_TEDelete},
      {keyFilter_Integer, 0x7F, keyStatus_TEDelete},     {keyFilter_Integer, 0x1C, keyStatus_TECursor},
      {keyFilter_Integer, 0x1F, keyStatus_TECursor},     {keyFilter_Integer, 0x01, keyStatus_ExtraEdit},
      {keyFilter_Integer, 0x0C, keyStatus_ExtraEdit},    {keyFilter_Integer, 0x0D, keyStatus_PassUp},
      {keyFilter_Integer, 0x09, keyStatus_PassUp},       {keyFilter_Integer, 0x1B, keyStatus_PassUp},
      {keyFilter_NegativeInteger, '7', keyStatus_Input}, {keyFilter_NegativeInteger, '+', keyStatus_Reject},
      {keyFilter_AlphaNumeric, 'Q', keyStatus_Input},    {keyFilter_AlphaNumeric, '5', keyStatus_Input},
      {keyFilter_AlphaNumeric, ' ', keyStatus_Reject},   {keyFilter_AlphaNumeric, 0x8A, keyStatus_Reject},
      {keyFilter_PrintingChar, ' ', keyStatus_Input},    {keyFilter_PrintingChar, 0x8A, keyStatus_Input},
      {keyFilter_PrintingChar, 0x0D, keyStatus_PassUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "filter " << int(c.filterID) << " char " << c.charCode);
    Filter filter = UKeyFilters::SelectTEKeyFilter(c.filterID);
    ASSERT_NE(filter, nullptr);
    UInt16 charCode = c.charCode;
    EXPECT_EQ(filter(nullptr, charCode, charCode, 0), c.expected);
  }
  EXPECT_EQ(UKeyFilters::SelectTEKeyFilter(keyFilter_None), nullptr);
  EXPECT_EQ(UKeyFilters::SelectTEKeyFilter(99), nullptr);
}

// The minus sign of a negative integer only at the start of the text.
TEST_F(EditFieldsTest, TheMinusSignIsTakenOnlyAtTheStart) {
  auto* number = Pane<LEditText>("num ");
  ASSERT_NE(number, nullptr);
  number->SetKeyFilter(UKeyFilters::NegativeIntegerField);
  number->SetMaxChars(8);
  ScriptedUser user;
  // The click leaves the caret after "12": the sign is refused there; and
  // at the start again, before the sign already typed.
  user.click(CentreOf(number)).type("-").key(0x01, 0x73).type("-5");
  user.key(0x01, 0x73).type("-");
  RunUntilDone(user);
  EXPECT_EQ(TextOf(number), "-512");
}

TEST_F(EditFieldsTest, TypingGoesThroughTheFilterUpToTheMaximum) {
  auto* number = Pane<LEditText>("num ");
  auto* name = Pane<LEditField>("name");
  ASSERT_TRUE(number && name);
  RecordingListener listener;
  number->AddListener(&listener);
  dynamic_cast<LBroadcaster*>(window->FindPaneByID(FOUR_CHAR_CODE("Bok ")))->AddListener(&listener);
  ScriptedUser user;
  // Clicking selects the field's text: typing replaces it.
  user.click(CentreOf(number)).key(0x01, 0x73).key(0x7F, 0x75).key(0x7F, 0x75);
  user.type("9a8765");
  // Tab moves on; the older field takes printing characters up to 8.
  user.pressTab().type("Jo Smith-Jones");
  user.pressReturn();
  RunUntilDone(user);
  EXPECT_EQ(TextOf(number), "9876");
  EXPECT_EQ(TextOf(name), "Jo Smith");
  // Each change told with the number; the refused 'a' and '5' told nothing;
  // Return passed up to the default button.
  EXPECT_EQ(listener.heard,
            (std::vector<MessageT>{FOUR_CHAR_CODE("numM"), FOUR_CHAR_CODE("numM"), FOUR_CHAR_CODE("numM"),
                                   FOUR_CHAR_CODE("numM"), FOUR_CHAR_CODE("numM"), FOUR_CHAR_CODE("numM"), msg_OK}));
  EXPECT_EQ(listener.values, (std::vector<SInt32>{2, 0, 9, 98, 987, 9876, 0}));
}

TEST_F(EditFieldsTest, PastedTextIsNotFilteredButKeepsTheMaximum) {
  auto* number = Pane<LEditText>("num ");
  ASSERT_NE(number, nullptr);
  number->SetMaxChars(6);
  platform::textedit::setScrapText("ab1");
  ScriptedUser user;
  // Select all and paste; paste again after the text (6 characters fit);
  // a third paste would make 9: refused.
  user.click(CentreOf(number)).key('a', 0x00, cmdKey).key('v', 0x09, cmdKey);
  user.key('v', 0x09, cmdKey).key('v', 0x09, cmdKey);
  std::string pasted;
  user.look([&] { pasted = TextOf(number); }).key('a', 0x00, cmdKey).key('x', 0x07, cmdKey);
  RunUntilDone(user);
  EXPECT_EQ(pasted, "ab1ab1");
  EXPECT_EQ(TextOf(number), "");
  EXPECT_EQ(platform::textedit::scrapText(), "ab1ab1");
}

}  // namespace
}  // namespace powerplanttest
