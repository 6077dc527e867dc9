#include "HostRun.h"

#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "HostOptions.h"
#include "HostSession.h"

namespace sim::host {
namespace {

// How a camera is reached: its link and, for a reflex camera, the driver
// bundle that serves it.
const char* portTypeText(UInt16 type) {
  switch (type) {
    case camlink::kDsPortTypeCompactUSB:
      return "USB";
    case camlink::kDsPortTypeFireWire:
      return "FireWire, driver fwcamdrv";
    case camlink::kDsPortTypeReflexUSB:
      return "USB, driver usbcamdrv";
    case camlink::kDsPortTypeFireWireR240:
      return "FireWire, driver fwcamdrvp";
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

}  // namespace

std::string describePort(const qlPortDescrip& port) {
  std::string name(port.u.usb.szLaunchedDeviceName, strnlen(port.u.usb.szLaunchedDeviceName, 40));
  char text[128];
  if (port.type == camlink::kDsPortTypeCompactUSB) {
    std::snprintf(text, sizeof text, "%-24s %-26s port 0x%04X  product 0x%04X", name.c_str(), portTypeText(port.type),
                  unsigned(locationOf(port)), unsigned(port.u.usb.modelID & 0xFFFF));
  } else {
    std::snprintf(text, sizeof text, "%-24s %s", name.c_str(), portTypeText(port.type));
  }
  return text;
}

namespace {

int commandListCameras(Session& session) {
  std::vector<qlPortDescrip> ports;
  if (!connectedCameras(session, &ports)) return kExitCameraFailed;
  if (ports.empty()) {
    std::fprintf(session.out, "No camera connected.\n");
    return kExitOK;
  }
  int position = 1;
  for (const qlPortDescrip& port : ports) std::fprintf(session.out, "%d  %s\n", position++, describePort(port).c_str());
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
  UInt32 position = options.position.value_or(1);
  if (position > ports.size()) {
    std::fprintf(session.err, "camlink-host: there is no camera %u; %zu connected\n", unsigned(position), ports.size());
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
      {"settings", commandSettings},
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

int runHost(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  Options options;
  if (std::optional<int> early = parseOptions(args, &options, out, err)) return *early;
  RunSignals signals;
  // Commands that need no open camera.
  bool listing = options.command == "list";
  bool choosing = options.command == "choose";
  auto command = cameraCommands().find(options.command);
  if (!listing && !choosing && command == cameraCommands().end()) {
    std::fprintf(err, "camlink-host: unknown command %s (see --help)\n", options.command.c_str());
    return kExitUsage;
  }
  QllLibrary qll;
  std::string error;
  if (!qll.bind(&error)) {
    std::fprintf(err, "camlink-host: %s\n", error.c_str());
    return kExitNoLibrary;
  }
  Session session{qll, options, out, err};
  if (!session.check("starting camlink", qll.qllInitialCommunicate())) {
    qll.qllTerminateCommunication();
    return kExitNoLibrary;
  }
  qll.qllSetFWConnectModelList(0, nullptr);
  int exitCode = listing    ? commandListCameras(session)
                 : choosing ? commandChoose(session, options.args)
                            : runOnCamera(session, options, command->second);
  qll.qllTerminateCommunication();
  // A Ctrl-C the run did not see (a command without a transfer or a wait)
  // still ends it as interrupted, unless the command's work is in place.
  return interrupted() && exitCode == kExitOK && !session.workDone ? kExitInterrupted : exitCode;
}

}  // namespace sim::host
