// The one error of a compilation: the source line and what is wrong there.
#pragma once

#include <stdexcept>
#include <string>

namespace rezc {

class CompileError : public std::runtime_error {
 public:
  CompileError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace rezc
