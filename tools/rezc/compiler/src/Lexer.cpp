/*
 * Splits source text into tokens in one pass, each tagged with its line. run() alternates between
 * skipping whitespace and comments and reading one token chosen by its first character, and always
 * ends with an End token. pos_ and line_ are the only state, both advanced as characters are
 * consumed; every error is a CompileError at line_. escaped and describe format bytes and tokens
 * for error messages.
 */
#include "rezc/Lexer.h"

#include <cctype>
#include <string_view>

#include "rezc/CompileError.h"

namespace rezc {
namespace {

// Integers beyond this fit no field, so the lexer refuses them at once.
constexpr UInt64 kMaxIntegerLiteral = 0xFFFFFFFF;
// '-' is its own token, so a negative number arrives as '-' then an Integer, and number() never
// sees a sign.
constexpr std::string_view kPunctuation = "{}();,.-";

// The UInt8 casts keep bytes above 0x7F from reaching the ctype functions as negative values.
bool isIdentifierStart(char c) { return std::isalpha(UInt8(c)) || c == '_'; }
bool isIdentifierChar(char c) { return std::isalnum(UInt8(c)) || c == '_'; }

// Returns -1 for non-hex characters. number() also compares the result with the base, so a decimal
// literal stops at 'a'.
int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Lexer {
 public:
  explicit Lexer(std::string_view source) : source_(source) {}

  std::vector<Token> run() {
    std::vector<Token> tokens;
    for (;;) {
      skipSpaceAndComments();
      if (pos_ == source_.size()) break;
      tokens.push_back(nextToken());
    }
    // The End token carries the final line, so "end of file" errors report where the file stops.
    tokens.push_back(Token{TokenKind::End, "", 0, line_});
    return tokens;
  }

 private:
  [[noreturn]] void fail(const std::string& message) const { throw CompileError(line_, message); }

  // Returns '\0' past the end, so lookahead ahead of pos_ never reads outside the source.
  char peek(std::size_t ahead = 0) const { return pos_ + ahead < source_.size() ? source_[pos_ + ahead] : '\0'; }

  // A line comment stops before its newline, leaving it to the newline branch so line_ is still
  // counted.
  void skipSpaceAndComments() {
    while (pos_ < source_.size()) {
      char c = source_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (c == '/' && peek(1) == '/') {
        while (pos_ < source_.size() && source_[pos_] != '\n') ++pos_;
      } else if (c == '/' && peek(1) == '*') {
        skipBlockComment();
      } else {
        return;
      }
    }
  }

  void skipBlockComment() {
    // Kept so an unclosed comment is reported where it opened, not at end of file.
    int startLine = line_;
    pos_ += 2;
    while (pos_ < source_.size() && !(source_[pos_] == '*' && peek(1) == '/')) {
      if (source_[pos_] == '\n') ++line_;
      ++pos_;
    }
    if (pos_ == source_.size()) throw CompileError(startLine, "comment not closed with */");
    pos_ += 2;
  }

  Token nextToken() {
    char c = source_[pos_];
    if (isIdentifierStart(c)) return identifier();
    if (std::isdigit(UInt8(c))) return number();
    if (c == '"') return quoted('"', TokenKind::String);
    if (c == '\'') return fourCharCode();
    if (kPunctuation.find(c) != std::string_view::npos) {
      ++pos_;
      return Token{TokenKind::Punctuation, std::string(1, c), 0, line_};
    }
    // Bytes 0x80 and above are allowed only inside literals, as \xHH escapes.
    if (UInt8(c) >= 0x80) fail("non-ASCII character outside a string");
    fail(std::string("unexpected character '") + c + "'");
  }

  Token identifier() {
    std::size_t start = pos_;
    while (pos_ < source_.size() && isIdentifierChar(source_[pos_])) ++pos_;
    return Token{TokenKind::Identifier, std::string(source_.substr(start, pos_ - start)), 0, line_};
  }

  Token number() {
    int base = 10;
    // "0x" with no digits after it leaves digits at 0 and is rejected below as malformed.
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
      base = 16;
      pos_ += 2;
    }
    UInt64 value = 0;
    std::size_t digits = 0;
    for (int d; (d = hexDigitValue(peek())) >= 0 && d < base; ++pos_, ++digits) {
      value = value * UInt64(base) + UInt64(d);
      // Checked after every digit. The value before a step is at most 0xFFFFFFFF, so value*16+15
      // cannot wrap UInt64, and 0x100000000 fails at its ninth digit.
      if (value > kMaxIntegerLiteral) fail("number too large (at most 0xFFFFFFFF)");
    }
    // A digit run followed by a letter, as in "12abc" or "0x1G", is an error rather than two
    // tokens.
    if (digits == 0 || isIdentifierChar(peek())) fail("malformed number");
    return Token{TokenKind::Integer, "", value, line_};
  }

  Token fourCharCode() {
    // Length checked after escapes are decoded, so '\x00\x00\x00\x01' counts as four characters.
    Token token = quoted('\'', TokenKind::FourCharCode);
    if (token.text.size() != 4)
      fail("a four-character code needs exactly 4 characters, not " + std::to_string(token.text.size()));
    return token;
  }

  // A literal between `quote` characters, escapes decoded.
  Token quoted(char quote, TokenKind kind) {
    ++pos_;
    std::string bytes;
    for (;;) {
      // Literals cannot span lines; reaching a newline or the end is an unclosed literal.
      if (pos_ == source_.size() || peek() == '\n') fail("missing closing " + std::string(1, quote));
      char c = source_[pos_++];
      if (c == quote) break;
      if (c == '\\') {
        bytes.push_back(escape());
      } else if (UInt8(c) >= 0x80) {
        fail("non-ASCII character in a literal; write bytes above 0x7F as \\xHH");
      } else if (UInt8(c) < 0x20 && c != '\t') {
        fail("control character in a literal; write it as an escape");
      } else {
        bytes.push_back(c);
      }
    }
    return Token{kind, std::move(bytes), 0, line_};
  }

  // At end of input peek() gives '\0', which falls to the default case and reports an escape with
  // no character.
  char escape() {
    char c = peek();
    ++pos_;
    switch (c) {
      case '\\':
        return '\\';
      case '"':
        return '"';
      case '\'':
        return '\'';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case '0':
        return '\0';
      case 'x': {
        int high = hexDigitValue(peek()), low = hexDigitValue(peek(1));
        if (high < 0 || low < 0) fail("\\x needs two hexadecimal digits");
        pos_ += 2;
        // Two hex digits give 0 to 255, stored as a char byte.
        return char(high * 16 + low);
      }
      default:
        fail(std::string("unknown escape \\") + (c == '\0' ? std::string() : std::string(1, c)));
    }
  }

  std::string_view source_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<Token> tokenize(std::string_view source) { return Lexer(source).run(); }

// Printable ASCII passes through. Everything else, backslash included, becomes \xHH, so a newline
// prints as \x0A and a backslash as \x5C, and the output is never ambiguous.
std::string escaped(std::string_view bytes) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    if (UInt8(c) >= 0x20 && UInt8(c) < 0x7F && c != '\\') {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[UInt8(c) >> 4]);
      out.push_back(kHex[UInt8(c) & 15]);
    }
  }
  return out;
}

std::string describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::Identifier:
      return "'" + token.text + "'";
    case TokenKind::Integer:
      return "number " + std::to_string(token.value);
    case TokenKind::String:
      return "string \"" + escaped(token.text) + "\"";
    case TokenKind::FourCharCode:
      return "code '" + escaped(token.text) + "'";
    case TokenKind::Punctuation:
      return "'" + token.text + "'";
    case TokenKind::End:
      return "end of file";
  }
  // Reached only for a kind value outside the enumerators.
  return "token";
}

}  // namespace rezc
