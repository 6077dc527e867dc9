// The host's local files made as on file systems that lack what a file is
// named with (LocalFileSystems.h), by the names the host's tests use.
#pragma once

#include "LocalFileSystems.h"

namespace qlltest {

using testsupport::describe;
using testsupport::kLocalFileSystems;
using testsupport::LocalFilesAsOn;
using testsupport::LocalFileSystem;
using testsupport::RefusedNamingCalls;
using testsupport::WithoutUnnamedFiles;

}  // namespace qlltest
