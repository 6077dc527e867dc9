#include "HostRun.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "HostSession.h"

namespace sim::host {
namespace {

struct Options {
  std::optional<int> position;     // --camera N: the N-th camera of the list, from 1
  std::optional<UInt32> location;  // --port LOC: the camera at that USB location address
  bool ptp = false;                // --ptp: the emulated PTP camera's product goes on the PTP list
  std::string command;
  std::vector<std::string> args;
};

bool parseNumber(const std::string& text, unsigned long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtoul(text.c_str(), &end, 0);
  return *end == '\0';
}

// 0 with the options, or the exit code of a usage error (help: kExitOK and
// the usage printed).
std::optional<int> parseOptions(const std::vector<std::string>& args, Options* options, std::FILE* out,
                                std::FILE* err) {
  std::size_t at = 0;
  for (; at < args.size() && args[at].rfind("--", 0) == 0; ++at) {
    const std::string& option = args[at];
    unsigned long value = 0;
    if (option == "--help") {
      printUsage(out);
      return kExitOK;
    }
    if (option == "--ptp") {
      options->ptp = true;
      continue;
    }
    if ((option == "--camera" || option == "--port") && at + 1 < args.size() && parseNumber(args[at + 1], &value)) {
      if (option == "--camera" && value >= 1) {
        options->position = int(value);
      } else if (option == "--port" && value <= 0xFFFF) {
        options->location = UInt32(value);
      } else {
        std::fprintf(err, "camlink-host: %s %s is out of range\n", option.c_str(), args[at + 1].c_str());
        return kExitUsage;
      }
      ++at;
      continue;
    }
    std::fprintf(err, "camlink-host: unknown option %s (see --help)\n", option.c_str());
    return kExitUsage;
  }
  if (at == args.size()) {
    std::fprintf(err, "camlink-host: no command given (see --help)\n");
    return kExitUsage;
  }
  options->command = args[at];
  options->args.assign(args.begin() + std::ptrdiff_t(at) + 1, args.end());
  return std::nullopt;
}

const char* portTypeText(UInt16 type) {
  switch (type) {
    case 3:
      return "camera on USB";
    case 4:
    case 6:
      return "reflex camera on FireWire";
    case 5:
      return "reflex camera on USB";
    default:
      return "serial port";
  }
}

// The connected cameras as the library lists them.
bool connectedCameras(Session& session, std::vector<qlPortDescrip>* ports) {
  SInt16 count = 0;
  if (!session.check("listing the cameras", session.qll.qllGetPluggedDeviceList(nullptr, &count))) return false;
  ports->assign(std::size_t(count), qlPortDescrip{});
  if (count > 0 && !session.check("listing the cameras", session.qll.qllGetPluggedDeviceList(ports->data(), &count))) {
    return false;
  }
  ports->resize(std::size_t(count));
  return true;
}

UInt32 locationOf(const qlPortDescrip& port) { return port.type == 3 ? port.u.usb.modelID >> 16 : 0; }

int commandListCameras(Session& session) {
  std::vector<qlPortDescrip> ports;
  if (!connectedCameras(session, &ports)) return kExitCameraFailed;
  if (ports.empty()) {
    std::fprintf(session.out, "No camera connected.\n");
    return kExitOK;
  }
  int position = 1;
  for (const qlPortDescrip& port : ports) {
    std::fprintf(session.out, "%d  %-28s %-26s port 0x%04X  product 0x%04X\n", position++,
                 std::string(port.u.usb.szLaunchedDeviceName, strnlen(port.u.usb.szLaunchedDeviceName, 40)).c_str(),
                 portTypeText(port.type), unsigned(locationOf(port)), unsigned(port.u.usb.modelID & 0xFFFF));
  }
  return kExitOK;
}

// The camera the options name (the first one by default).
std::optional<qlPortDescrip> chooseCamera(Session& session, const Options& options, int* exitCode) {
  std::vector<qlPortDescrip> ports;
  if (!connectedCameras(session, &ports)) {
    *exitCode = kExitCameraFailed;
    return std::nullopt;
  }
  *exitCode = kExitNoCamera;
  if (ports.empty()) {
    std::fprintf(session.err, "camlink-host: no camera connected\n");
    return std::nullopt;
  }
  if (options.location) {
    for (const qlPortDescrip& port : ports) {
      if (port.type == 3 && locationOf(port) == *options.location) return port;
    }
    std::fprintf(session.err, "camlink-host: no camera at port 0x%04X (see the list command)\n",
                 unsigned(*options.location));
    return std::nullopt;
  }
  int position = options.position.value_or(1);
  if (position > int(ports.size())) {
    std::fprintf(session.err, "camlink-host: there is no camera %d; %zu connected\n", position, ports.size());
    return std::nullopt;
  }
  return ports[std::size_t(position - 1)];
}

using Command = std::function<int(Session&, const std::vector<std::string>&)>;
const std::map<std::string, Command>& cameraCommands() {
  static const std::map<std::string, Command> commands = {
      {"info", [](Session& s, const std::vector<std::string>&) { return commandInfo(s); }},
      {"ls", commandList},
      {"get", commandGet},
      {"put", commandPut},
      {"rm", commandRemove},
      {"mkdir", commandMakeFolder},
      {"rmdir", commandRemoveFolder},
      {"format", commandFormat},
      {"capture", commandCapture},
      {"events", commandEvents},
  };
  return commands;
}

// Opens the chosen camera, runs the command, closes the camera.
int runOnCamera(Session& session, const Options& options, const Command& command) {
  int exitCode = kExitOK;
  std::optional<qlPortDescrip> port = chooseCamera(session, options, &exitCode);
  if (!port) return exitCode;
  session.portType = port->type;
  UInt32 context = registerSession(&session);
  camlink::qlError status = session.qll.qllOpenCameraComm(&*port, onCameraEvent, context, &session.connH);
  if (session.connH == 0) {
    session.check("opening the camera", status);
    unregisterSession(context);
    return kExitCameraFailed;
  }
  exitCode = command(session, options.args);
  if (!session.check("closing the camera", session.qll.qllCloseCameraComm(session.connH)) && exitCode == kExitOK) {
    exitCode = kExitCameraFailed;
  }
  unregisterSession(context);
  return exitCode;
}

}  // namespace

void printUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: camlink-host [--camera N | --port LOC] [--ptp] [--reflex] COMMAND [ARGUMENTS]\n"
               "\n"
               "A host of the camlink library. Without a real camera it works with an\n"
               "emulated compact camera holding a sample card.\n"
               "\n"
               "  list                     the connected cameras, numbered from 1\n"
               "  info                     the camera's model, firmware, owner, clock and cards\n"
               "  ls [FOLDER]              the cards, or the entries of a folder (A:\\DCIM)\n"
               "  get FILE [LOCAL]         downloads a file (into the current folder by default)\n"
               "  put LOCAL FILE           uploads a file to the camera path FILE\n"
               "  rm FILE...               deletes files\n"
               "  mkdir FOLDER             creates a folder\n"
               "  rmdir FOLDER             removes an empty folder\n"
               "  format CARD              formats a card (A:)\n"
               "  capture [LOCAL-FOLDER]   shoots and saves the released image\n"
               "  events [SECONDS]         prints the camera's events as they come (5 s)\n"
               "\n"
               "  --camera N   the N-th camera of the list (1 by default)\n"
               "  --port LOC   the camera at USB location address LOC (see list)\n"
               "  --ptp        also plug in the emulated PTP camera (with a sample card)\n"
               "  --reflex     also plug in the emulated reflex cameras (one per driver)\n"
               "  --help       this text\n"
               "\n"
               "Exit codes: 0 done, 1 the camera or library refused, 2 wrong command line,\n"
               "3 camlink not found or not started, 4 no such camera, 5 a local file failed,\n"
               "6 the camera did not announce what was waited for.\n");
}

int runHost(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  Options options;
  if (std::optional<int> early = parseOptions(args, &options, out, err)) return *early;
  bool listing = options.command == "list";
  auto command = cameraCommands().find(options.command);
  if (!listing && command == cameraCommands().end()) {
    std::fprintf(err, "camlink-host: unknown command %s (see --help)\n", options.command.c_str());
    return kExitUsage;
  }
  QllLibrary qll;
  std::string error;
  if (!qll.bind(&error)) {
    std::fprintf(err, "camlink-host: %s\n", error.c_str());
    return kExitNoLibrary;
  }
  Session session{qll, out, err};
  if (!session.check("starting camlink", qll.qllInitialCommunicate())) {
    qll.qllTerminateCommunication();
    return kExitNoLibrary;
  }
  qll.qllSetFWConnectModelList(0, nullptr);
  int exitCode = listing ? commandListCameras(session) : runOnCamera(session, options, command->second);
  qll.qllTerminateCommunication();
  return exitCode;
}

}  // namespace sim::host
