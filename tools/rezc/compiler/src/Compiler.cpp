/*
 * Compiles resource source text into resources. The whole text is tokenized when a Compilation is
 * built, and run then reads declarations until the End token. Each declaration's header is read, a
 * repeated type and ID is refused, the body is handed to the parser bodyParserFor picks for the
 * type, and the closing brace is checked. Any CompileError, whether from the lexer, the token
 * stream or a form, is caught in compile and turned into a Diagnostic. The first error therefore
 * ends the compilation.
 */
#include "rezc/Compiler.h"

#include <map>
#include <utility>

#include "rezc/CompileError.h"
#include "rezc/ResourceForms.h"
#include "rezc/TokenStream.h"

namespace rezc {
namespace {

using platform::resources::Resource;

std::string describeResource(const Resource& r) {
  // Highest byte first, so the type reads in source order; escaped shows bytes that cannot be
  // printed.
  const char type[] = {char(r.type >> 24), char(r.type >> 16), char(r.type >> 8), char(r.type)};
  return "resource '" + escaped(std::string_view(type, 4)) + "' (" + std::to_string(r.id) + ")";
}

class Compilation {
 public:
  explicit Compilation(std::string_view source) : in_(tokenize(source)) {}

  std::vector<Resource> run() {
    while (!in_.atEnd()) declaration();
    // The resources are moved out, so a second call returns none.
    return std::move(resources_);
  }

 private:
  void declaration() {
    // Taken before anything is consumed, so duplicate and unclosed-body messages point at the
    // `resource` keyword.
    int line = in_.peek().line;
    if (in_.peek().kind != TokenKind::Identifier || in_.peek().text != "resource") {
      in_.failExpected("'resource'");
    }
    in_.next();
    Resource r;
    r.type = in_.fourCharCode("the resource type, a four-character code such as 'STR#'");
    in_.expect('(', "before the resource ID");
    r.id = SInt16(in_.integer(-32768, 32767, "resource ID"));
    if (in_.accept(',')) r.name = in_.string("the resource name", 255);
    in_.expect(')', "after the resource ID and name");

    // try_emplace keeps the first declaration's line. The same type with another ID is a different
    // key.
    auto [previous, added] = lines_.try_emplace(std::pair(r.type, r.id), line);
    if (!added) {
      throw CompileError(line, describeResource(r) + " already declared at line " + std::to_string(previous->second));
    }

    in_.expect('{', "to open the resource body");
    // Body parsers stop before the '}', which the next line consumes.
    r.data = bodyParserFor(r.type)(in_);
    in_.expect('}', "to close the body of " + describeResource(r) + " begun at line " + std::to_string(line));
    in_.accept(';');
    resources_.push_back(std::move(r));
  }

  TokenStream in_;
  std::vector<Resource> resources_;
  std::map<std::pair<ResType, SInt16>, int> lines_;  // declaration line by type and ID
};

}  // namespace

CompileResult compile(std::string_view source) {
  CompileResult result;
  try {
    // On error the resources stay empty, so no partial result is returned.
    result.resources = Compilation(source).run();
  } catch (const CompileError& e) {
    result.error = Diagnostic{e.line(), e.what()};
  }
  return result;
}

}  // namespace rezc
