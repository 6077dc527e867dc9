// The host's local files made as on a file system that makes no unnamed file
// (O_TMPFILE refused): the hidden named temporary stands in while it lives.
#pragma once

#include <cerrno>

#include "PendingFile.h"

namespace qlltest {

class WithoutUnnamedFiles {
 public:
  WithoutUnnamedFiles() {
    sim::host::openUnnamedFilesWithForTests([](const std::string&) {
      errno = EOPNOTSUPP;
      return -1;
    });
  }
  ~WithoutUnnamedFiles() { sim::host::openUnnamedFilesWithForTests({}); }
  WithoutUnnamedFiles(const WithoutUnnamedFiles&) = delete;
  WithoutUnnamedFiles& operator=(const WithoutUnnamedFiles&) = delete;
};

}  // namespace qlltest
