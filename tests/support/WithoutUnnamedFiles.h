// Files written through platform::files::PendingFile (the whole-file save,
// the host's downloads) made as on a file system that makes no unnamed file
// (O_TMPFILE refused with EOPNOTSUPP), where a hidden named temporary
// stands in while it is written, for as long as this lives.
#pragma once

#include <cerrno>
#include <string>

#include "platform/files/PendingFile.h"

namespace testsupport {

class WithoutUnnamedFiles {
 public:
  WithoutUnnamedFiles() {
    platform::files::openUnnamedFilesWithForTests([](const std::string&) {
      errno = EOPNOTSUPP;
      return -1;
    });
  }
  ~WithoutUnnamedFiles() { platform::files::openUnnamedFilesWithForTests({}); }
  WithoutUnnamedFiles(const WithoutUnnamedFiles&) = delete;
  WithoutUnnamedFiles& operator=(const WithoutUnnamedFiles&) = delete;
};

}  // namespace testsupport
