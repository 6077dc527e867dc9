/*
 * Reads the host's command line into Options. parseOptions walks the words once: flags go through
 * the kFlags table, value options through takeValue, which reads numbers with parseNumber, and
 * every other word is kept in order as the command and its arguments. A refusal is printed on the
 * error stream and returned as kExitUsage. Help and version print on the output stream and return
 * kExitOK. An empty optional means the run goes on. The checks that involve more than one word run
 * only after the last word has been read.
 */
#include "HostOptions.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "HostRun.h"
#include "ShownText.h"

namespace sim::host {
namespace {

// The options without a value.
struct Flag {
  const char* name;
  // A pointer to the bool member of Options that the flag sets, so one loop serves every flag.
  bool Options::*field;
};
constexpr Flag kFlags[] = {
    {"--ptp", &Options::ptp},
    {"--reflex", &Options::reflex},
    {"--force", &Options::force},
    {"--yes", &Options::yes},
};

// The largest camera position and port asked for by number.
constexpr UInt32 kMostCameras = 0xFFFF;
// Both limits are 65535; a port may be 0, but a camera position may not.
constexpr UInt32 kMostPort = 0xFFFF;

// Each of these options consumes the following argument as its value, even when that argument
// begins with '-'.
bool takesValue(const std::string& option) { return option == "--camera" || option == "--port" || option == "--tour"; }

// Returns nothing when the value was taken and the exit code when it was refused. A later repeat
// of the same option overwrites the earlier value.
std::optional<int> takeValue(const std::string& option, const std::string& value, Options* options, std::FILE* err) {
  if (option == "--tour") {
    // An empty folder (an unset variable) names no folder at all.
    if (value.empty()) {
      std::fprintf(err, "camlink-host: --tour: the DIR given is empty\n");
      return kExitUsage;
    }
    options->tour = value;
    return std::nullopt;
  }
  bool camera = option == "--camera";
  // A port is written as list shows it, in hexadecimal; a position in decimal.
  std::optional<double> number = parseNumber(
      value, camera ? NumberForm{.most = kMostCameras} : NumberForm{.most = kMostPort, .hexadecimal = true});
  // A position counts from 1. For example, "--camera 0" is refused here, while "--port 0" is
  // accepted.
  if (!number || (camera && *number == 0)) {
    std::fprintf(err, "camlink-host: %s %s: give a number from %u to %u\n", option.c_str(), shownText(value).c_str(),
                 camera ? 1u : 0u, unsigned(camera ? kMostCameras : kMostPort));
    return kExitUsage;
  }
  (camera ? options->position : options->location) = UInt32(*number);
  return std::nullopt;
}

}  // namespace

// Checks the characters first, then converts the text. For example, with hexadecimal on, "0x0101"
// gives 257. Only an "0x" or "0X" prefix followed by at least one character selects hexadecimal
// digits; without the prefix, the word is read with decimal digits.
std::optional<double> parseNumber(const std::string& text, NumberForm form) {
  constexpr std::string_view kDecimal = "0123456789";
  constexpr std::string_view kHexadecimal = "0123456789abcdefABCDEF";
  std::string_view word = text;
  bool hex = form.hexadecimal && word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  std::string_view digits = word.substr(hex ? 2 : 0);
  // A fraction is never looked for after 0x, so "0x1.8" fails the digit check.
  std::size_t point = form.fraction && !hex ? digits.find('.') : std::string_view::npos;
  auto written = [&](std::string_view part) {
    return !part.empty() && part.find_first_not_of(hex ? kHexadecimal : kDecimal) == std::string_view::npos;
  };
  // Both sides of the point must hold at least one digit, so ".5", "5." and "" are all refused.
  if (!written(digits.substr(0, point)) || (point != std::string_view::npos && !written(digits.substr(point + 1)))) {
    return std::nullopt;
  }
  const char* end = digits.data() + digits.size();
  double value = 0;
  std::from_chars_result read{};
  if (hex) {
    unsigned long long whole = 0;
    read = std::from_chars(digits.data(), end, whole, 16);
    value = double(whole);
  } else {
    read = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
  }
  // A hexadecimal value too large for unsigned long long comes back as an error code from
  // from_chars. Any value above form.most is also refused, so "65536" fails against 0xFFFF.
  if (read.ec != std::errc() || read.ptr != end || value > form.most) return std::nullopt;
  return value;
}

std::optional<int> parseOptions(const std::vector<std::string>& args, Options* options, std::FILE* out,
                                std::FILE* err) {
  std::vector<std::string> words;
  bool optionsEnded = false;
  // Words are gathered in the order given, so options may stand before, between or after them.
  for (std::size_t at = 0; at < args.size(); ++at) {
    const std::string& word = args[at];
    // "-" alone is a word (standard output), and so is a negative number,
    // which the command refuses as a number; any other word with a leading
    // '-' is an option.
    if (optionsEnded || word.size() < 2 || word[0] != '-' || std::isdigit(static_cast<unsigned char>(word[1]))) {
      words.push_back(word);
      continue;
    }
    // The "--" itself is dropped. Every later word is kept as a word, even "--help".
    if (word == "--") {
      optionsEnded = true;
    } else if (word == "--help" || word == "-h") {
      printUsage(out);
      return kExitOK;
    } else if (word == "--version") {
      printVersion(out);
      return kExitOK;
    } else if (takesValue(word)) {
      // An option that needs a value but stands last has nothing to consume, so it is a usage
      // mistake.
      if (at + 1 == args.size()) {
        std::fprintf(err, "camlink-host: %s needs a value (see --help)\n", word.c_str());
        return kExitUsage;
      }
      if (std::optional<int> refused = takeValue(word, args[++at], options, err)) return refused;
    } else {
      const Flag* flag = nullptr;
      // The search does not stop at a match. The names differ, so at most one entry matches.
      for (const Flag& candidate : kFlags) flag = word == candidate.name ? &candidate : flag;
      if (flag == nullptr) {
        std::fprintf(err, "camlink-host: unknown option %s (see --help)\n", shownText(word).c_str());
        return kExitUsage;
      }
      options->*(flag->field) = true;
    }
  }
  // This is checked only after every word has been read, because the two options may stand
  // anywhere on the line.
  if (options->position && options->location) {
    std::fprintf(err, "camlink-host: give --camera or --port, not both\n");
    return kExitUsage;
  }
  if (words.empty()) {
    std::fprintf(err, "camlink-host: no command given (see --help)\n");
    return kExitUsage;
  }
  // The first word left after removing options is the command, and the rest are its arguments. For
  // example, "-- rm -x" gives command "rm" and argument "-x".
  options->command = words.front();
  options->args.assign(words.begin() + 1, words.end());
  // This test can only run once the command is known, because --tour may come before the command.
  if (options->tour && options->command != "settings" && options->command != "choose") {
    std::fprintf(err, "camlink-host: --tour belongs to the settings and choose commands\n");
    return kExitUsage;
  }
  return std::nullopt;
}

void printVersion(std::FILE* out) { std::fprintf(out, "camlink-host %s\n", CAMLINK_HOST_VERSION); }

// Prints the help text that --help and -h return with kExitOK. This help text also lists the exit
// codes, including 128 plus N for a stop by signal N.
void printUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: camlink-host [OPTIONS] COMMAND [ARGUMENTS]\n"
               "\n"
               "A host of the camlink library. Without a real camera it works with an\n"
               "emulated compact camera holding a sample card. The emulated cameras start\n"
               "afresh on every run: what one run changes on them, the next does not see.\n"
               "\n"
               "  list                     the connected cameras, numbered from 1\n"
               "  info                     the camera's model, firmware, owner, clock, battery and cards\n"
               "  ls [FOLDER]              the cards, or the entries of a folder (A:\\DCIM)\n"
               "  get FILE [LOCAL]         downloads a file (into the current folder by default;\n"
               "                           LOCAL - writes it to standard output)\n"
               "  put LOCAL FILE           uploads a file to the camera path FILE\n"
               "  rm FILE...               deletes files, one at a time\n"
               "  mkdir FOLDER             creates a folder\n"
               "  rmdir FOLDER             removes an empty folder\n"
               "  format CARD              formats a card (A:), after asking on a terminal\n"
               "  capture [LOCAL-FOLDER]   shoots and saves the released image under a free name\n"
               "  events [SECONDS]         prints the camera's events as they come (5 s)\n"
               "  settings                 the camera's settings window (on X11: DISPLAY set)\n"
               "  settings --tour DIR      draws every page and dialog of it into DIR as PNG\n"
               "                           files, then cancels: nothing is written to the camera\n"
               "  choose [--tour DIR]      the port-selection dialog; prints the chosen camera\n"
               "\n"
               "  --camera N   the N-th camera of the list (1 by default)\n"
               "  --port LOC   the camera at port LOC (as list shows it); not with --camera\n"
               "  --ptp        also plug in the emulated PTP camera (with a sample card)\n"
               "  --reflex     also plug in the emulated reflex cameras (one per settings plug-in)\n"
               "  --force      get and capture may replace an existing local file, put a camera file\n"
               "  --yes        format without asking\n"
               "  --help, -h   this text\n"
               "  --version    the program's version\n"
               "\n"
               "Options may stand anywhere on the line; a word -- ends them.\n"
               "Results go to standard output, messages and progress to standard error.\n"
               "\n"
               "Exit codes: 0 done, 1 the camera or library refused, 2 wrong command line,\n"
               "3 camlink not found or not started, 4 no such camera, 5 a local file failed,\n"
               "6 the camera did not announce what was waited for, 128 + N stopped in order\n"
               "by signal N (130 Ctrl-C, 129 a closed terminal, 131 Ctrl-\\, 141 a closed pipe,\n"
               "143 SIGTERM).\n");
}

}  // namespace sim::host
