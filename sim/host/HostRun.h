// camlink-host: a command-line host application of camlink. It binds the qll
// functions by name from camlink's bundle, starts the library, picks a
// camera, runs one subcommand and shuts the library down. Messages go to
// `out` (results) and `err` (failures and progress bars).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace sim::host {

// Exit codes, one per kind of failure.
enum ExitCode : int {
  kExitOK = 0,
  kExitCameraFailed = 1,  // the camera or the library refused the operation
  kExitUsage = 2,         // the command line is wrong
  kExitNoLibrary = 3,     // camlink could not be found, bound or started
  kExitNoCamera = 4,      // no camera, or none at the position or port asked for
  kExitLocalFile = 5,     // a file on this computer could not be read or written
  kExitNoEvent = 6,       // the camera did not announce what was waited for
  // A stopping signal (Ctrl-C, SIGTERM, ...): the run stopped in order. The
  // program answers 128 + the signal (130 for Ctrl-C), as a shell does.
  kExitInterrupted = 130,
};

// Runs one command line (without the program name): options, subcommand and
// its arguments. The library must be reachable on the bundle search path.
int runHost(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// 128 + the signal that stopped the run, as a shell answers for a program
// the signal ended.
int interruptedAnswer();

// The run's exit code once `out` is flushed (and closed, with `close`):
// results that did not reach it went unseen, so a run that succeeded ends
// with kExitLocalFile and the system's reason on err ("No space left on
// device").
int finishOutput(std::FILE* out, std::FILE* err, int exitCode, bool close);

}  // namespace sim::host
