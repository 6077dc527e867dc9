// A cursor over the tokens of one source text, with the typed reads that the
// resource forms share. Every read that does not find what it needs throws a
// CompileError naming the line, what was expected and what was found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "MacTypes.h"
#include "rezc/Lexer.h"

namespace rezc {

class TokenStream {
 public:
  explicit TokenStream(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  const Token& peek() const { return tokens_[pos_]; }
  const Token& next();
  bool atEnd() const { return peek().kind == TokenKind::End; }
  bool peekPunctuation(char c) const;

  // Consumes the punctuation when it is next.
  bool accept(char c);
  void expect(char c, std::string_view context);
  // True at the '}' that closes a body; fails at the end of the file.
  bool atBodyEnd() const;
  // Ends a statement: a ';', which may be left out before a '}'.
  void endStatement();

  std::string identifier(std::string_view what);
  // An integer within [min, max], written with an optional leading '-'.
  SInt64 integer(SInt64 min, SInt64 max, std::string_view what);
  // A signed 16-bit and a signed 32-bit integer.
  SInt16 word(std::string_view what) { return SInt16(integer(-32768, 32767, what)); }
  SInt32 longWord(std::string_view what) { return SInt32(integer(-0x80000000LL, 0x7FFFFFFFLL, what)); }
  std::string string(std::string_view what);
  // A string of at most `maxBytes` bytes.
  std::string string(std::string_view what, std::size_t maxBytes);
  FourCharCode fourCharCode(std::string_view what);

  [[noreturn]] void fail(const std::string& message) const;
  [[noreturn]] void failExpected(std::string_view expected) const;

 private:
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
};

}  // namespace rezc
