/*
 * Turns typed field statements (integers, strings, four-character codes, hex and counted lists)
 * into big-endian bytes. parseField reads one field by its leading keyword and appends its bytes.
 * A list recurses through parseField with a depth that kMaxListNesting bounds. parseGenericBody
 * reads fields until the body's closing brace and leaves that brace unconsumed. isGenericField
 * lets a caller test a keyword before consuming it, then hand the field to parseGenericField.
 */
#include "rezc/GenericFields.h"

#include <cctype>
#include <string>
#include <string_view>

#include "platform/resources/BigEndianAppender.h"
#include "rezc/CompileError.h"

namespace rezc {
namespace {

using platform::resources::BigEndianAppender;

// Only used in error messages; it must be kept in step by hand with parseField's branches and
// isGenericField's names.
constexpr std::string_view kFieldNames = "byte, word, long, pstring, cstring, chars, ostype, hex or list";

struct IntegerWidth {
  std::string_view keyword;
  int bytes;
  SInt64 min;
  SInt64 max;
};

// Each range accepts both the signed and the unsigned reading of the width, so for byte both -1
// and 255 are allowed and both are written as 0xFF.
constexpr IntegerWidth kWidths[] = {
    {"byte", 1, -0x80, 0xFF},
    {"word", 2, -0x8000, 0xFFFF},
    {"long", 4, -0x80000000LL, 0xFFFFFFFFLL},
};

const IntegerWidth* widthNamed(std::string_view keyword) {
  for (const IntegerWidth& w : kWidths) {
    if (w.keyword == keyword) return &w;
  }
  return nullptr;
}

// Negative values are written in two's complement of the field's width.
void writeInteger(BigEndianAppender& out, int bytes, SInt64 value) {
  // Emits the low `bytes` bytes, most significant first: for a word holding -2, UInt64 gives
  // 0xFFFF...FFFE, and shifts of 8 and 0 write FF FE.
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.u8(UInt8(UInt64(value) >> shift));
}

void parseIntegers(TokenStream& in, BigEndianAppender& out, const IntegerWidth& width) {
  // Comma-separated values share one keyword, so "word 1, -1;" writes 00 01 FF FF; the statement
  // end is required only after the last.
  do {
    writeInteger(out, width.bytes, in.integer(width.min, width.max, std::string(width.keyword) + " value"));
  } while (in.accept(','));
  in.endStatement();
}

void parseHex(TokenStream& in, BigEndianAppender& out) {
  // Line taken before the string is consumed, so digit errors point at the string's own line.
  int line = in.peek().line;
  std::string digits;
  for (char c : in.string("hexadecimal string")) {
    // Spaces and tabs are skipped, so "DE AD" and "DEAD" give the same two bytes.
    if (c == ' ' || c == '\t') continue;
    if (!std::isxdigit(UInt8(c)))
      throw CompileError(line, "'" + escaped(std::string(1, c)) + "' is not a hexadecimal digit");
    digits.push_back(c);
  }
  // Odd counts are rejected rather than padded; "0a10" writes 0x0A then 0x10.
  if (digits.size() % 2) throw CompileError(line, "hexadecimal string has an odd number of digits");
  for (std::size_t i = 0; i < digits.size(); i += 2) out.u8(UInt8(std::stoi(digits.substr(i, 2), nullptr, 16)));
  in.endStatement();
}

// `depth` counts the lists that enclose a field: each nested list is one
// more level of recursion, so the nesting is bounded.
void parseField(TokenStream& in, BigEndianAppender& out, int depth);

void parseFieldsUntilBrace(TokenStream& in, BigEndianAppender& out, int depth) {
  while (!in.atBodyEnd()) parseField(in, out, depth);
}

void parseList(TokenStream& in, BigEndianAppender& out, int depth) {
  int line = in.peek().line;
  // Checked before anything is consumed; the top level starts at depth 0.
  if (depth >= kMaxListNesting) {
    throw CompileError(line, "lists nested more than " + std::to_string(kMaxListNesting) + " deep");
  }
  std::string countKeyword = in.identifier("count width (byte, word or long)");
  const IntegerWidth* width = widthNamed(countKeyword);
  if (!width) in.fail("count width must be byte, word or long, not '" + countKeyword + "'");
  in.expect('{', "to open the list");
  // Elements go to a separate buffer because the count is written before them but is only known
  // once the closing brace is reached.
  BigEndianAppender elements;
  SInt64 count = 0;
  while (!in.atBodyEnd()) {
    // A braced group is one element however many fields it holds. Example: "list byte { {byte 1;
    // byte 2;} word 3; }" counts 2 and writes 02 01 02 00 03.
    if (in.accept('{')) {
      parseFieldsUntilBrace(in, elements, depth + 1);
      in.expect('}', "to close the element");
      in.accept(';');
    } else {
      parseField(in, elements, depth + 1);
    }
    // The limit is the width's unsigned maximum, so a byte count holds up to 255 elements and the
    // 256th fails.
    if (++count > width->max) {
      throw CompileError(line, "list has more elements than its " + countKeyword + " count can hold");
    }
  }
  in.expect('}', "to close the list");
  in.accept(';');
  writeInteger(out, width->bytes, count);
  out.bytes(elements.data());
}

void parseField(TokenStream& in, BigEndianAppender& out, int depth) {
  // Kind checked before next() so the error lists the valid fields instead of consuming a stray
  // token.
  if (in.peek().kind != TokenKind::Identifier) in.failExpected(std::string("a field: ") + std::string(kFieldNames));
  std::string keyword = in.next().text;
  if (const IntegerWidth* width = widthNamed(keyword)) {
    parseIntegers(in, out, *width);
  } else if (keyword == "pstring") {
    out.pascalString(in.string("Pascal string", 255));
    in.endStatement();
  } else if (keyword == "cstring") {
    int line = in.peek().line;
    std::string text = in.string("C string");
    // An embedded NUL would end the string early once the terminator is appended.
    if (text.find('\0') != std::string::npos) throw CompileError(line, "a C string cannot hold a NUL byte");
    out.bytes(text);
    out.u8(0);
    in.endStatement();
  } else if (keyword == "chars") {
    out.bytes(in.string("characters"));
    in.endStatement();
  } else if (keyword == "ostype") {
    out.u32(in.fourCharCode("four-character code"));
    in.endStatement();
  } else if (keyword == "hex") {
    parseHex(in, out);
  } else if (keyword == "list") {
    parseList(in, out, depth);
  } else {
    in.fail("unknown field '" + keyword + "'; fields are " + std::string(kFieldNames));
  }
}

}  // namespace

// The names must match parseField's keywords; a name missing here is never routed to
// parseGenericField.
bool isGenericField(std::string_view keyword) {
  for (std::string_view name : {"byte", "word", "long", "pstring", "cstring", "chars", "ostype", "hex", "list"}) {
    if (keyword == name) return true;
  }
  return false;
}

void parseGenericField(TokenStream& in, BigEndianAppender& out) { parseField(in, out, 0); }

std::vector<UInt8> parseGenericBody(TokenStream& in) {
  BigEndianAppender out;
  parseFieldsUntilBrace(in, out, 0);
  return out.take();
}

}  // namespace rezc
