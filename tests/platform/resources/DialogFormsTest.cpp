// The compiler's forms of the Dialog Manager's templates and the tab panel's
// resources, read back through the decoders the toolbox uses.
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/DialogTemplates.h"
#include "rezc/Compiler.h"

namespace {

namespace res = platform::resources;

// Returns no bytes unless exactly one resource compiled, so decoders then see empty input.
std::vector<UInt8> compiledBytes(const std::string& source) {
  rezc::CompileResult result = rezc::compile(source);
  if (result.error) ADD_FAILURE() << "line " << result.error->line << ": " << result.error->message;
  if (result.resources.size() != 1) return {};
  return result.resources[0].data;
}

// Compares the four edges field by field.
bool sameRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST(DialogForms, DialogTemplateReadsBackEveryField) {
  // The decoder must return every field the source set. movableDBoxProc is compiled to procID 5,
  // and `items` lands in itemsID.
  auto dialog = res::decodeDialogTemplate(compiledBytes(
      "resource 'DLOG' (128) { bounds {10, 20, 150, 340}; procID movableDBoxProc; visible false; goAway true;"
      " refCon -7; items 129; title \"Card slot\"; }"));
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(sameRect(dialog->bounds, Rect{10, 20, 150, 340}));
  EXPECT_EQ(dialog->procID, 5);
  EXPECT_FALSE(dialog->visible);
  EXPECT_TRUE(dialog->goAway);
  EXPECT_EQ(dialog->refCon, -7);
  EXPECT_EQ(dialog->itemsID, 129);
  EXPECT_EQ(dialog->title, "Card slot");
}

TEST(DialogForms, DialogTemplateStartsWithItsBounds) {
  // The bounds come first as four big-endian 16-bit values in the order top, left, bottom, right:
  // 0, 0, 100, 200.
  std::vector<UInt8> bytes = compiledBytes("resource 'DLOG' (1) { bounds {0, 0, 100, 200}; }");
  std::vector<UInt8> head(bytes.begin(), bytes.begin() + 8);
  EXPECT_EQ(head, (std::vector<UInt8>{0, 0, 0, 0, 0, 100, 0, 200}));
}

// With neither defaultButton nor beeps given, the stages word is 0x5555. defaultButton 2 with
// beeps 0 gives 0xCCCC.
TEST(DialogForms, AlertStagesCarryTheDefaultButtonAndBeeps) {
  struct Case {
    const char* body;
    UInt16 stages;
  } cases[] = {
      {"bounds {0, 0, 120, 360}; items 7;", 0x5555},
      {"bounds {0, 0, 120, 360}; items 7; defaultButton 2; beeps 0;", 0xCCCC},
  };
  for (const Case& c : cases) {
    auto alert = res::decodeAlertTemplate(compiledBytes(std::string("resource 'ALRT' (1) { ") + c.body + " }"));
    ASSERT_TRUE(alert) << c.body;
    EXPECT_EQ(alert->itemsID, 7);
    EXPECT_EQ(alert->stages, c.stages) << c.body;
  }
}

TEST(DialogForms, ItemListKeepsKindsTextsAndIds) {
  auto items = res::decodeItemList(compiledBytes(
      "resource 'DITL' (1) {\n"
      "  button {110, 230, 130, 300} \"OK\";\n"
      "  staticText disabled {10, 20, 40, 300} \"Odd\";\n"
      "  editText disabled {50, 20, 66, 200} \"\";\n"
      "  control {70, 20, 90, 200} 300;\n"
      "  userItem disabled {1, 2, 3, 4};\n"
      "  checkBox {5, 6, 7, 8} \"Keep\";\n"
      "}"));
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 6u);
  // Expected type bytes, in the order the items are declared; the disabled items carry different
  // values from the enabled ones.
  const UInt8 types[] = {4, 136, 144, 7, 128, 5};
  for (std::size_t i = 0; i < items->size(); ++i) EXPECT_EQ((*items)[i].type, types[i]) << i;
  EXPECT_EQ((*items)[0].text, "OK");
  EXPECT_TRUE(sameRect((*items)[0].bounds, Rect{110, 230, 130, 300}));
  EXPECT_EQ((*items)[1].text, "Odd");
  // A control item keeps a resource ID where the other kinds keep text.
  EXPECT_EQ((*items)[3].resourceID, 300);
  EXPECT_TRUE(sameRect((*items)[4].bounds, Rect{1, 2, 3, 4}));
  EXPECT_EQ((*items)[5].text, "Keep");
}

TEST(DialogForms, TruncatedTemplatesAreRefused) {
  std::vector<UInt8> list = compiledBytes("resource 'DITL' (1) { button {1, 2, 3, 4} \"OK\"; control {1, 2, 3, 4} 5; }");
  // Every prefix of the list, from empty up to one byte short, must be refused rather than partly
  // decoded.
  for (std::size_t size = 0; size < list.size(); ++size) {
    EXPECT_FALSE(res::decodeItemList(std::span(list).first(size))) << size;
  }
  std::vector<UInt8> dialog = compiledBytes("resource 'DLOG' (1) { title \"abc\"; }");
  // Cutting a single byte off the end of the title must be enough to refuse the dialog template.
  EXPECT_FALSE(res::decodeDialogTemplate(std::span(dialog).first(dialog.size() - 1)));
  // The dialog bytes, cut to one under the alert size, check the alert decoder's own length check.
  EXPECT_FALSE(res::decodeAlertTemplate(std::span(dialog).first(res::kAlertTemplateBytes - 1)));
}

TEST(DialogForms, ItemCountAboveTheLimitIsRefused) {
  // A count word of 0xFFFF with no item bytes at all must still be refused.
  std::vector<UInt8> list = {0xFF, 0xFF};
  EXPECT_FALSE(res::decodeItemList(list));
}

TEST(DialogForms, TabResourcesAndCreatorsInTheirLayouts) {
  // 'TABP' is three big-endian words: 1; 27101, which is 0x69DD; and -1, which is 0xFFFF.
  EXPECT_EQ(compiledBytes("resource 'TABP' (1) { largeTabs 1; tabList 27101; colorTable -1; }"),
            (std::vector<UInt8>{0, 1, 0x69, 0xDD, 0xFF, 0xFF}));
  // Four header bytes ending in the count 2, then per tab an icon word (0 when none is given,
  // 129), the Pascal title and six zero bytes.
  EXPECT_EQ(compiledBytes("resource 'tab#' (1) { tab \"A\"; tab \"Bc\" icon 129; }"),
            (std::vector<UInt8>{0, 0, 0, 2,                                //
                                0, 0, 1, 'A', 0, 0, 0, 0, 0, 0,            //
                                0, 129, 2, 'B', 'c', 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(compiledBytes("resource 'CRTR' (1) { 'VrCL' }"), (std::vector<UInt8>{'V', 'r', 'C', 'L'}));
}

// Each case pins both the line and the full message text.
TEST(DialogForms, ErrorsNameTheLine) {
  struct Case {
    const char* source;
    int line;
    const char* message;
  } cases[] = {
      {"resource 'DITL' (1) {\n  slider {1, 2, 3, 4};\n}", 2,
       "unknown item kind 'slider'; kinds are button, checkBox, radioButton, control, staticText, editText, icon, "
       "picture, userItem"},
      {"resource 'DITL' (1) {\n}", 2, "an item list needs at least one item"},
      {"resource 'DLOG' (1) {\n  bounds {1, 2, 3};\n}", 2, "expected ',' after bottom, found '}'"},
      {"resource 'ALRT' (1) {\n  defaultButton 3;\n}", 2, "defaultButton 3 out of range 1...2"},
      {"resource 'tab#' (1) {\n  name \"A\";\n}", 2, "a 'tab#' list holds only 'tab \"title\" [icon ID];'"},
      {"resource 'CRTR' (1) { 'ab' }", 1, "a four-character code needs exactly 4 characters, not 2"},
  };
  for (const Case& c : cases) {
    rezc::CompileResult result = rezc::compile(c.source);
    ASSERT_TRUE(result.error) << c.source;
    EXPECT_EQ(result.error->line, c.line) << c.source;
    EXPECT_EQ(result.error->message, c.message) << c.source;
  }
}

}  // namespace
