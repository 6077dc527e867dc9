// Downloads into local files, as get and capture make them: into a file
// that takes its name only when complete and on the disk, every write
// checked, a Ctrl-C answered with a cancel.
#pragma once

#include <functional>
#include <string>

#include "HostSession.h"
#include "LocalFiles.h"

namespace sim::host {

// Runs `transfer` (a qll call given the stream record) into `target`, open
// already, then gives the file its name: kExitOK, or the exit code with the
// failure's words in *failure, for the caller to say.
int downloadInto(Session& session, LocalTarget& target, const std::string& label,
                 const std::function<camlink::qlError(qllStream*)>& transfer, std::string* failure);

}  // namespace sim::host
