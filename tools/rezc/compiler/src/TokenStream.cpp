/*
 * Implements the typed reads that parsers make over an already tokenized sequence. Each read peeks
 * at the current token, checks its kind and any range or length limit, and only then advances.
 * Every failure throws a CompileError tagged with the line of the token being looked at. The End
 * token never advances, so reads at end of file keep seeing it.
 */
#include "rezc/TokenStream.h"

#include "rezc/CompileError.h"

namespace rezc {

const Token& TokenStream::next() {
  const Token& token = tokens_[pos_];
  if (token.kind != TokenKind::End) ++pos_;
  return token;
}

bool TokenStream::peekPunctuation(char c) const { return peek().kind == TokenKind::Punctuation && peek().text[0] == c; }

bool TokenStream::accept(char c) {
  if (!peekPunctuation(c)) return false;
  next();
  return true;
}

void TokenStream::expect(char c, std::string_view context) {
  if (!accept(c)) failExpected("'" + std::string(1, c) + "' " + std::string(context));
}

// This check comes first so that a body cut off by end of file reports the missing brace instead
// of mistaking End for more content.
bool TokenStream::atBodyEnd() const {
  if (atEnd()) fail("missing '}' before the end of the file");
  return peekPunctuation('}');
}

void TokenStream::endStatement() {
  // The ';' may be left out right before '}', which lets a body's last statement omit it. The '}'
  // itself is left for the caller to consume.
  if (!accept(';') && !peekPunctuation('}')) failExpected("';'");
}

std::string TokenStream::identifier(std::string_view what) {
  if (peek().kind != TokenKind::Identifier) failExpected(what);
  return next().text;
}

// A leading '-' arrives as its own punctuation token. The range check runs before the number is
// consumed, so a failure reports that number's line; for example, '-3' against min -2 reports -3.
SInt64 TokenStream::integer(SInt64 min, SInt64 max, std::string_view what) {
  bool negative = accept('-');
  if (peek().kind != TokenKind::Integer) failExpected(what);
  SInt64 value = SInt64(peek().value);
  if (negative) value = -value;
  if (value < min || value > max) {
    fail(std::string(what) + " " + std::to_string(value) + " out of range " + std::to_string(min) + "..." +
         std::to_string(max));
  }
  next();
  return value;
}

std::string TokenStream::string(std::string_view what) {
  if (peek().kind != TokenKind::String) failExpected(what);
  return next().text;
}

std::string TokenStream::string(std::string_view what, std::size_t maxBytes) {
  // The line is read before the string is consumed, because after that peek would point at the
  // following token.
  int line = peek().line;
  std::string text = string(what);
  if (text.size() > maxBytes) {
    throw CompileError(line, std::string(what) + " has " + std::to_string(text.size()) + " bytes, at most " +
                                 std::to_string(maxBytes) + " allowed");
  }
  return text;
}

FourCharCode TokenStream::fourCharCode(std::string_view what) {
  if (peek().kind != TokenKind::FourCharCode) failExpected(what);
  const std::string& c = next().text;
  // The first character goes in the high byte, so 'STR#' packs as 'S' << 24 | 'T' << 16 | 'R' << 8
  // | '#'.
  return (FourCharCode(UInt8(c[0])) << 24) | (FourCharCode(UInt8(c[1])) << 16) | (FourCharCode(UInt8(c[2])) << 8) |
         FourCharCode(UInt8(c[3]));
}

void TokenStream::fail(const std::string& message) const { throw CompileError(peek().line, message); }

void TokenStream::failExpected(std::string_view expected) const {
  fail("expected " + std::string(expected) + ", found " + describe(peek()));
}

}  // namespace rezc
