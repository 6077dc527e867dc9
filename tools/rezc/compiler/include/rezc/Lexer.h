// Splits resource source text into tokens. Comments (// to the end of the
// line, /* ... */) and white space are dropped. String and four-character-code
// literals come out with their escapes decoded; source text must be ASCII, so
// that every byte of a resource is what the author wrote (\xHH for the rest).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "MacTypes.h"

namespace rezc {

enum class TokenKind { Identifier, Integer, String, FourCharCode, Punctuation, End };

struct Token {
  TokenKind kind = TokenKind::End;
  // Identifier: its name; String: the decoded bytes; FourCharCode: its four
  // bytes; Punctuation: the one character.
  std::string text;
  UInt64 value = 0;  // Integer only
  int line = 0;
};

// The tokens of `source`, ending with one End token; throws CompileError.
std::vector<Token> tokenize(std::string_view source);

// `bytes` as they would be written inside a literal (\xHH for the unprintable).
std::string escaped(std::string_view bytes);

// How a token is named in an error message.
std::string describe(const Token& token);

}  // namespace rezc
