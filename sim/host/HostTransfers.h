// Downloads into local files, as get and capture make them: into a
// temporary file that takes its name only when complete, every write
// checked, a Ctrl-C answered with a cancel.
#pragma once

#include <functional>
#include <string>

#include "HostSession.h"
#include "LocalFiles.h"

namespace sim::host {

// Runs `transfer` (a qll call given the stream record) into `target`, then
// gives the file its name; the exit code, the failure said on err.
int downloadInto(Session& session, LocalTarget& target, const std::string& label,
                 const std::function<camlink::qlError(qllStream*)>& transfer);

}  // namespace sim::host
