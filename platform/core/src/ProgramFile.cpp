#include "platform/ProgramFile.h"

#include <sys/auxv.h>

#include <mutex>
#include <system_error>

namespace platform {
namespace {

constexpr const char* kKernelLink = "/proc/self/exe";

std::mutex gLinkMutex;
std::filesystem::path gLinkForTests;

std::filesystem::path programLink() {
  std::lock_guard<std::mutex> hold(gLinkMutex);
  return gLinkForTests.empty() ? std::filesystem::path(kKernelLink) : gLinkForTests;
}

// The path execve was given for this program, with its links followed. A
// relative one is resolved against the working folder, which is the one it
// was executed in until the program changes it.
std::filesystem::path executedPath() {
  const auto* executed = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (executed == nullptr || *executed == '\0') return {};
  std::error_code error;
  std::filesystem::path file = std::filesystem::canonical(executed, error);
  return error ? std::filesystem::path() : file;
}

}  // namespace

std::filesystem::path programFile() {
  std::error_code error;
  std::filesystem::path file = std::filesystem::read_symlink(programLink(), error);
  return error ? executedPath() : file;
}

void readProgramLinkForTests(std::filesystem::path link) {
  std::lock_guard<std::mutex> hold(gLinkMutex);
  gLinkForTests = std::move(link);
}

}  // namespace platform
