// The resource compiler: resource source text in, resources out.
//
// A source file is a list of declarations
//
//   resource 'TYPE' (id [, "name"]) { body }
//
// with the body in the form of its type (ResourceForms.h) or in generic fields
// (GenericFields.h). Compilation stops at the first error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/ResourceContainer.h"

namespace rezc {

struct Diagnostic {
  int line = 0;
  std::string message;
};

struct CompileResult {
  std::vector<platform::resources::Resource> resources;  // in source order
  std::optional<Diagnostic> error;
};

CompileResult compile(std::string_view source);

}  // namespace rezc
