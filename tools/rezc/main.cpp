// rezc: compiles resource source files into one resource file.
//
//   rezc <source.r>... -o <output.rsrc>
//
// Each source compiles on its own; their resources go into the one file, and
// a resource that two sources define is an error. Errors go to the standard
// error as "<source>:<line>: error: <message>" and the exit status is 1; the
// output is written only when every source compiled, through a temporary
// file, so a failed build leaves no half file.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/resources/ResourceContainer.h"
#include "rezc/Compiler.h"

namespace {

constexpr int kExitCompileError = 1;
constexpr int kExitUsage = 2;

bool readFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  contents << file.rdbuf();
  text = contents.str();
  return !file.bad();
}

bool writeFileAtomically(const std::filesystem::path& path, const std::vector<UInt8>& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[argc - 2], "-o") != 0) {
    std::cerr << "usage: rezc <source.r>... -o <output.rsrc>\n";
    return kExitUsage;
  }
  std::string output = argv[argc - 1];

  std::vector<platform::resources::Resource> resources;
  for (int i = 1; i < argc - 2; ++i) {
    const std::string source = argv[i];
    std::string text;
    if (!readFile(source, text)) {
      std::cerr << "rezc: cannot read " << source << ": " << std::strerror(errno) << "\n";
      return kExitCompileError;
    }
    rezc::CompileResult result = rezc::compile(text);
    if (result.error) {
      std::cerr << source << ":" << result.error->line << ": error: " << result.error->message << "\n";
      return kExitCompileError;
    }
    std::move(result.resources.begin(), result.resources.end(), std::back_inserter(resources));
  }
  std::vector<UInt8> bytes;
  try {
    bytes = platform::resources::encodeResourceFile(std::move(resources));
  } catch (const std::invalid_argument& e) {
    std::cerr << output << ": error: " << e.what() << "\n";
    return kExitCompileError;
  }
  if (!writeFileAtomically(output, bytes)) {
    std::cerr << "rezc: cannot write " << output << "\n";
    return kExitCompileError;
  }
  return 0;
}
