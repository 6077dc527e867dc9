// The camlink-host program itself, run in a process of its own as a person
// runs it.
#pragma once

#include <string>
#include <vector>

namespace qlltest {

struct ProgramRun {
  int exitCode = -1;  // -1 when it could not be started or did not exit
  std::string out;    // what it wrote on standard output (unless `output` was named)
  std::string err;
};

// Runs camlink-host with `args` and `environment` added to this process's.
// Standard output goes to `output` when one is named (then `out` stays
// empty), else to a temporary file read into `out`.
ProgramRun runHostProgram(const std::vector<std::string>& args, const std::string& output = {},
                          const std::vector<std::string>& environment = {});

// The same, started by the path `program` (a link to camlink-host, a path
// relative to the working folder), standard output read into `out`.
ProgramRun runHostProgramAs(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& environment);

// Runs camlink-host with `args` and standard output on `outputFd` as it is
// (its position and its flags, such as O_APPEND, as a shell's redirection
// leaves them); `out` stays empty.
ProgramRun runHostProgramOnto(const std::vector<std::string>& args, int outputFd);

}  // namespace qlltest
