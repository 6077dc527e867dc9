// The host's command line: options may stand anywhere on it (a word "--"
// ends them), each is known or refused, numbers are read strictly.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "MacTypes.h"

namespace sim::host {

struct Options {
  std::optional<UInt32> position;  // --camera N: the N-th camera of the list, from 1
  std::optional<UInt32> location;  // --port LOC: the camera at that port
  bool ptp = false;                // --ptp: the emulated PTP camera's product goes on the PTP list
  bool reflex = false;             // --reflex: the emulated reflex cameras (plugged by the program)
  bool force = false;              // --force: get and capture may replace local files
  bool yes = false;                // --yes: format without asking
  std::optional<std::string> tour;  // settings --tour DIR, choose --tour DIR
  std::string command;
  std::vector<std::string> args;
};

// The options and the command of `args`, or the exit code to end with (help
// and version are printed on `out`, mistakes on `err`).
std::optional<int> parseOptions(const std::vector<std::string>& args, Options* options, std::FILE* out,
                                std::FILE* err);

// How a number on the command line may be written: decimal digits, with
// `fraction` also a '.' between digits (0.5), with `hexadecimal` also 0x and
// hexadecimal digits (0x0101); no sign, space, exponent or anything after.
struct NumberForm {
  double most;
  bool fraction = false;
  bool hexadecimal = false;
};

// The number `text` writes in `form`, when it is no more than form.most.
// Every number the host reads goes through here.
std::optional<double> parseNumber(const std::string& text, NumberForm form);

void printUsage(std::FILE* out);
void printVersion(std::FILE* out);

}  // namespace sim::host
