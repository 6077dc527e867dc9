/*
 * These tests cover rezc::compile, which turns resource source text into a CompileResult. The
 * result holds a list of Resource records (type, ID, name, data bytes) and an optional error with
 * a line number and a message. The tests check the declaration header first, then the exact bytes
 * each body form produces. They also check that itl0 fields match the platform's own itl0 encoder,
 * and that each error gives the line where the fault was detected. List element counts must fit
 * their width, and list nesting has a limit, kMaxListNesting.
 */
#include "rezc/Compiler.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/resources/Itl0Record.h"
#include "rezc/GenericFields.h"

namespace {

using platform::resources::Resource;

// The one resource that `source` declares.
Resource compileOne(const std::string& source) {
  // A compile error is reported but not fatal, so the resource count is still checked.
  rezc::CompileResult result = rezc::compile(source);
  if (result.error) ADD_FAILURE() << "line " << result.error->line << ": " << result.error->message;
  if (result.resources.size() != 1) {
    ADD_FAILURE() << result.resources.size() << " resources";
    // A default Resource lets the caller's expectations fail instead of reading past an empty
    // vector.
    return {};
  }
  return result.resources[0];
}

TEST(Compiler, DeclarationGivesTypeIdAndName) {
  Resource r = compileOne("resource 'STR#' (16100, \"Preferences\") { \"camlink Preferences\"; }");
  EXPECT_EQ(r.type, FOUR_CHAR_CODE("STR#"));
  EXPECT_EQ(r.id, 16100);
  EXPECT_EQ(r.name, "Preferences");
  // -32768 is the lowest ID a 16-bit signed field holds; leaving out the name gives an empty one.
  Resource negative = compileOne("resource 'abcd' (-32768) {}");
  EXPECT_EQ(negative.id, -32768);
  EXPECT_TRUE(negative.name.empty());
}

// A source text paired with the exact data bytes it must compile to.
struct BodyCase {
  const char* source;
  std::vector<UInt8> bytes;
};

// Worked cases. 'STR#' writes a count word and then Pascal strings, and the last string may omit
// its ';'. 'STR ' writes one Pascal string with no count, and \x8A and \r become single bytes.
// byte -1 and byte 255 both give 0xFF. word and long are big-endian two's complement. hex skips
// whitespace and ignores case. `list word` writes its element count as a word (0,2) before the
// elements. A lone `version 1.5` gives 0x01 0x50, the stage byte 0x80 and zeros for the fields
// left out.
TEST(Compiler, BodiesGiveTheirExactBytes) {
  const BodyCase cases[] = {
      {"resource 'STR#' (1) { \"ab\"; \"\"; \"c\" }", {0, 3, 2, 'a', 'b', 0, 1, 'c'}},
      {"resource 'STR#' (1) { }", {0, 0}},
      {"resource 'STR ' (1) { \"Hi\\x8A\\r\" }", {4, 'H', 'i', 0x8A, 0x0D}},
      {"resource 'DATA' (1) { byte 1, -1, 255; }", {1, 0xFF, 0xFF}},
      {"resource 'DATA' (1) { word 0x1234, -2; long 0x01020304, -1; }",
       {0x12, 0x34, 0xFF, 0xFE, 1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"resource 'DATA' (1) { pstring \"ab\"; cstring \"cd\"; chars \"ef\"; }", {2, 'a', 'b', 'c', 'd', 0, 'e', 'f'}},
      {"resource 'DATA' (1) { ostype 'CLNK'; }", {'C', 'L', 'N', 'K'}},
      {"resource 'DATA' (1) { hex \"DE ad\tBE ef\"; }", {0xDE, 0xAD, 0xBE, 0xEF}},
      {"resource 'DATA' (1) { list word { { byte 1; pstring \"a\"; } { byte 2; pstring \"\"; } } byte 9; }",
       {0, 2, 1, 1, 'a', 2, 0, 9}},
      {"resource 'DATA' (1) { list byte { word 7; list long { } } }", {2, 0, 7, 0, 0, 0, 0}},
      {"resource 'vers' (1) { version 10.2.3; stage beta; build 4; region 0x0102; "
       "shortVersion \"10.2\"; longVersion \"x\"; }",
       {0x10, 0x23, 0x60, 4, 1, 2, 4, '1', '0', '.', '2', 1, 'x'}},
      {"resource 'vers' (1) { version 1.5; }", {0x01, 0x50, 0x80, 0, 0, 0, 0, 0}},
      {"/* a comment */ resource 'DATA' (1) { // to the end of the line\n byte 1; }", {1}},
  };
  // The source is streamed with each failure so the failing case can be identified.
  for (const BodyCase& c : cases) EXPECT_EQ(compileOne(c.source).data, c.bytes) << c.source;
}

TEST(Compiler, Itl0FieldsLandInTheClassicRecord) {
  namespace res = platform::resources;
  // Strings shorter than their field are padded with zeros: "am" fills four bytes as a,m,0,0.
  Resource r = compileOne(R"(resource 'itl0' (0) {
      timeCycle cycle24; timeFormat hourLeadingZero, minuteLeadingZero;
      dateOrder ymd; dateSeparator "-"; shortDateFormat 0xE0;
      morning "am"; evening "pm"; timeSuffix "h"; currencySymbol "EUR";
      metricSystem true; version 0x0301;
  })");
  res::Itl0Record expected;
  expected.timeCycle = res::kTimeCycle24;
  expected.timeFormat = res::kTimeHourLeadingZero | res::kTimeMinuteLeadingZero;
  expected.dateOrder = res::kDateOrderYearMonthDay;
  expected.dateSeparator = '-';
  expected.shortDateFormat = 0xE0;
  expected.morning = {'a', 'm', 0, 0};
  expected.evening = {'p', 'm', 0, 0};
  expected.timeSuffix = {'h', 0, 0, 0, 0, 0, 0, 0};
  expected.currencySymbol = {'E', 'U', 'R'};
  expected.metricSystem = res::kMetricSystem;
  expected.version = 0x0301;
  auto bytes = res::encodeItl0(expected);
  // The compiler and encodeItl0 must agree byte for byte, so a layout change in one shows up here.
  EXPECT_EQ(r.data, std::vector<UInt8>(bytes.begin(), bytes.end()));
}

struct ErrorCase {
  const char* source;
  int line;
  const char* message;
};

TEST(Compiler, ErrorsNameTheLineAndTheFault) {
  const ErrorCase cases[] = {
      {"resource 'STR#' (1) {}\n\nresource 'STR#' (1) {}", 3, "resource 'STR#' (1) already declared at line 1"},
      {"resource 'DATA' (1) {\n  byte 256;\n}", 2, "byte value 256 out of range -128...255"},
      {"resource 'DATA' (1) {\n  word 1\n  word 2;\n}", 3, "expected ';', found 'word'"},
      {"resource 'DATA' (1) {\n  blob 1;\n}", 2,
       "unknown field 'blob'; fields are byte, word, long, pstring, cstring, chars, ostype, hex or list"},
      {"resource 'STR' (1) {}", 1, "a four-character code needs exactly 4 characters, not 3"},
      {"resource 'DATA' (40000) {}", 1, "resource ID 40000 out of range -32768...32767"},
      {"resource 'STR#' (1) {\n  \"a\";\n", 3, "missing '}' before the end of the file"},
      {"resource 'STR#' (1) {\n  \"unterminated;\n}", 2, "missing closing \""},
      {"\n/* never closed\n", 2, "comment not closed with */"},
      {"resource 'DATA' (1) {\n  hex \"ABC\";\n}", 2, "hexadecimal string has an odd number of digits"},
      {"resource 'DATA' (1) { cstring \"a\\0b\"; }", 1, "a C string cannot hold a NUL byte"},
      {"resource 'STR ' (1) { \"\xC3\xA9\" }", 1, "non-ASCII character in a literal; write bytes above 0x7F as \\xHH"},
      {"resource 'vers' (1) {\n  version 1.10;\n}", 2, "minor version 10 out of range 0...9"},
      {"resource 'vers' (1) {\n  stage gamma;\n}", 2,
       "unknown release stage 'gamma'; expected a number or one of development, alpha, beta, release"},
      {"resource 'vers' (1) {\n  build 1;\n  build 2;\n}", 3, "field 'build' given twice"},
      {"resource 'itl0' (0) {\n  dateSeparator \"--\";\n}", 2, "date separator must be exactly one character"},
      {"resource 'itl0' (0) {\n  morning \"morning\";\n}", 2, "morning string has 7 bytes, at most 4 allowed"},
      {"resource 'STR ' (1) { \"a\"; \"b\" }", 1,
       "expected '}' after the one string of a 'STR ' resource, found string \"b\""},
      {"rsrc 'STR ' (1) {}", 1, "expected 'resource', found 'rsrc'"},
      {"resource 'DATA' (1) { byte 99999999999; }", 1, "number too large (at most 0xFFFFFFFF)"},
  };
  for (const ErrorCase& c : cases) {
    rezc::CompileResult result = rezc::compile(c.source);
    // ASSERT stops the loop before `error` is dereferenced for a case that compiled.
    ASSERT_TRUE(result.error) << c.source;
    EXPECT_EQ(result.error->line, c.line) << c.source;
    EXPECT_EQ(result.error->message, c.message) << c.source;
  }
}

TEST(Compiler, ListCountMustFitItsWidth) {
  std::string elements;
  for (int i = 0; i < 256; ++i) elements += "byte 0;\n";
  rezc::CompileResult result = rezc::compile("resource 'DATA' (1) { list byte {\n" + elements + "} }");
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->line, 1);
  EXPECT_EQ(result.error->message, "list has more elements than its byte count can hold");
  EXPECT_FALSE(rezc::compile("resource 'DATA' (1) { list word {\n" + elements + "} }").error);
}

// `depth` lists nested one in the other, each opened on a line of its own.
std::string nestedLists(int depth) {
  std::string source = "resource 'DATA' (1) {\n";
  for (int i = 0; i < depth; ++i) source += "list byte {\n";
  // All closing braces share the final line, so only the opening lines fix where a nesting error
  // is reported.
  source += std::string(depth, '}') + " }";
  return source;
}

TEST(Compiler, ListsNestUpToTheLimit) {
  rezc::CompileResult result = rezc::compile(nestedLists(rezc::kMaxListNesting));
  // The message is streamed only when the assertion fails, which is only when an error is set.
  ASSERT_FALSE(result.error) << result.error->message;
  ASSERT_EQ(result.resources.size(), 1u);
  // Each list holds the one list inside it; the innermost is empty.
  std::vector<UInt8> expected(rezc::kMaxListNesting - 1, 1);
  expected.push_back(0);
  EXPECT_EQ(result.resources[0].data, expected);
}

TEST(Compiler, ListsNestedTooDeepAreAnErrorAtTheLineOfTheFirstListTooMany) {
  // Both one list too many and a depth of 10000 must stop at the same place.
  for (int depth : {rezc::kMaxListNesting + 1, 10000}) {
    rezc::CompileResult result = rezc::compile(nestedLists(depth));
    ASSERT_TRUE(result.error) << depth;
    // List number kMaxListNesting + 1 opens on line kMaxListNesting + 2, because of the header
    // line.
    EXPECT_EQ(result.error->line, rezc::kMaxListNesting + 2) << depth;
    EXPECT_EQ(result.error->message, "lists nested more than " + std::to_string(rezc::kMaxListNesting) + " deep");
  }
}

}  // namespace
