#include "HostRun.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "CameraListing.h"
#include "CameraPathRules.h"
#include "CameraWaits.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "LocalFiles.h"
#include "ShownText.h"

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

// The port location of a compact camera (the high half of its model word);
// 0 for the others.
UInt32 locationOf(const qlPortDescrip& port) {
  return port.type == camlink::kDsPortTypeCompactUSB ? port.u.usb.modelID >> 16 : 0;
}

// What a run stopped before its command says.
constexpr const char* kStoppedBeforeCommand = "interrupted before the command began: nothing was done";
// The same, when the signal gave up on a camera that did not answer as it
// opened.
constexpr const char* kStoppedUnansweredOpen =
    "interrupted before the command began: the camera stopped answering as it opened; nothing was done";

// A driver's FireWire descriptor, which the library copies whole, holds the
// camera's name in the first 40 bytes of the field: read no more of it.
constexpr std::size_t kShownDeviceNameBytes = sizeof(camlink::dsPortDescripIEEE1394::szLaunchedDeviceName);

}  // namespace

std::string describePort(const qlPortDescrip& port) {
  std::string name(port.u.usb.szLaunchedDeviceName, strnlen(port.u.usb.szLaunchedDeviceName, kShownDeviceNameBytes));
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

int commandListCameras(Session& session, const std::vector<std::string>&) {
  std::vector<qlPortDescrip> ports;
  if (!connectedCameras(session, &ports)) return kExitCameraFailed;
  if (ports.empty()) std::fprintf(session.out, "No camera connected.\n");
  int position = 1;
  for (const qlPortDescrip& port : ports) std::fprintf(session.out, "%d  %s\n", position++, describePort(port).c_str());
  session.workDone = true;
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
      if (port.type == camlink::kDsPortTypeCompactUSB && locationOf(port) == *options.location) return port;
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
// A subcommand: how many arguments it takes (its usage says which), whether
// it runs on an open camera, and which of its arguments are camera paths:
// `paths` of them (kEveryPath: all) from the argument `firstPath` on, each
// checked, as typed, by `refusal`.
constexpr std::size_t kEveryPath = SIZE_MAX;
struct HostCommand {
  Command run;
  const char* usage;
  std::size_t least = 0;
  std::size_t most = 0;
  bool onCamera = true;
  std::size_t firstPath = 0;
  std::size_t paths = 0;
  std::string (*refusal)(const std::string& typed) = cameraPathRefusal;
  // Set when a stopping signal may give up on a camera that stopped
  // answering (the command only reads from it, or shoots: nothing is left
  // half changed): what the run says when it gave up on one before the
  // command's work was in place.
  const char* givenUp = nullptr;
};
const std::map<std::string, HostCommand>& hostCommands() {
  static const std::map<std::string, HostCommand> commands = {
      {"list", {commandListCameras, "list", 0, 0, false}},
      {"choose", {commandChoose, "choose [--tour DIR]", 0, 0, false}},
      {"info", {commandInfo, "info", 0, 0, true, 0, 0, cameraPathRefusal, "info interrupted"}},
      {"ls", {commandList, "ls [FOLDER]", 0, 1, true, 0, 1, cameraPathRefusal, "ls interrupted"}},
      {"get", {commandGet, "get FILE [LOCAL]", 1, 2, true, 0, 1, cameraPathRefusal, kDownloadingInterrupted}},
      {"put", {commandPut, "put LOCAL FILE", 2, 2, true, 1, 1, newFilePathRefusal}},
      {"rm", {commandRemove, "rm FILE...", 1, SIZE_MAX, true, 0, kEveryPath}},
      {"mkdir", {commandMakeFolder, "mkdir FOLDER", 1, 1, true, 0, 1}},
      {"rmdir", {commandRemoveFolder, "rmdir FOLDER", 1, 1, true, 0, 1}},
      {"format", {commandFormat, "format CARD", 1, 1, true, 0, 1, cardPathRefusal}},
      {"capture",
       {commandCapture, "capture [LOCAL-FOLDER]", 0, 1, true, 0, 0, cameraPathRefusal, kInterruptedBeforeShutter}},
      {"events", {commandEvents, "events [SECONDS]", 0, 1, true, 0, 0, cameraPathRefusal, kEventsInterrupted}},
      {"settings", {commandSettings, "settings [--tour DIR]"}},
  };
  return commands;
}

// Says the usage on err when `args` are too few or too many for `command`:
// a line's count is wrong before any of its words.
bool wrongArguments(const HostCommand& command, const std::vector<std::string>& args, std::FILE* err) {
  if (args.size() >= command.least && args.size() <= command.most) return false;
  std::fprintf(err, "camlink-host: usage: %s\n", command.usage);
  return true;
}

// The first camera path of `args` that cannot be used, said on err: the
// run ends before the library starts, and the camera sees nothing of it.
bool refusesCameraPath(const HostCommand& command, const std::vector<std::string>& args, std::FILE* err) {
  for (std::size_t at = command.firstPath; at < args.size() && at - command.firstPath < command.paths; ++at) {
    std::string refusal = command.refusal(args[at]);
    if (refusal.empty()) continue;
    std::fprintf(err, "camlink-host: %s\n", refusal.c_str());
    return true;
  }
  return false;
}

// Opens the chosen camera, runs the command, closes the camera.
int runOnCamera(Session& session, const Options& options, const HostCommand& command) {
  int exitCode = kExitOK;
  std::optional<qlPortDescrip> port = chooseCamera(session, options, &exitCode);
  if (!port) return exitCode;
  session.portType = port->type;
  session.names = nameRulesFor(*port);
  session.ptp = drivenWithPtp(*port);
  UInt32 context = registerSession(&session);
  // A stopping signal gives up on a camera that stopped answering while it
  // opens, while a command only reads from it (or shoots) and while it
  // closes; a change on the camera is waited for to its end.
  CameraWaits waits;
  camlink::qlError status = session.qll.qllOpenCameraComm(&*port, onCameraEvent, context, &session.connH);
  const char* stoppedBeforeCommand = waits.cameraStoppedAnswering() ? kStoppedUnansweredOpen : kStoppedBeforeCommand;
  if (session.connH == 0) {
    unregisterSession(context);
    if (interrupted()) return session.fail(kExitInterrupted, stoppedBeforeCommand);
    if (status != 0 && session.portType == camlink::kDsPortTypeCompactUSB) {
      session.fail(kExitCameraFailed, "opening the camera: " + usbOpenStatusText(status));
    } else {
      session.check("opening the camera", status);
    }
    return kExitCameraFailed;
  }
  session.waits = &waits;
  // A signal that came while the camera opened stops the run before the
  // command changes anything.
  waits.allowGivingUp(command.givenUp != nullptr);
  exitCode = interrupted() ? session.fail(kExitInterrupted, stoppedBeforeCommand) : command.run(session, options.args);
  // A command that failed because a signal gave up its camera was
  // interrupted: the camera did not fail, it was no longer waited for.
  if (exitCode == kExitCameraFailed && session.cameraGivenUp()) exitCode = session.fail(kExitInterrupted, command.givenUp);
  waits.allowGivingUp(true);
  // Once the command's work is in place (an image saved, a file deleted),
  // a camera that fails to close is said and the answer stays. A camera
  // given up fails its close as well: that changes nothing.
  camlink::qlError closed = session.qll.qllCloseCameraComm(session.connH);
  if (closed != 0 && !session.cameraGivenUp()) {
    if (exitCode == kExitOK && session.workDone) {
      std::fprintf(session.err, "camlink-host: closing the camera: %s; the command's work is done\n",
                   statusText(closed).c_str());
    } else {
      session.check("closing the camera", closed);
      if (exitCode == kExitOK) exitCode = kExitCameraFailed;
    }
  }
  session.waits = nullptr;
  unregisterSession(context);
  return exitCode;
}

}  // namespace

int interruptedAnswer() {
  constexpr int kSignalExitBase = 128;
  return stoppingSignal() != 0 ? kSignalExitBase + stoppingSignal() : kExitInterrupted;
}

int runHost(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  Options options;
  if (std::optional<int> early = parseOptions(args, &options, out, err)) return *early;
  RunSignals signals;
  auto command = hostCommands().find(options.command);
  if (command == hostCommands().end()) {
    std::fprintf(err, "camlink-host: unknown command %s (see --help)\n", shownText(options.command).c_str());
    return kExitUsage;
  }
  if (wrongArguments(command->second, options.args, err) || refusesCameraPath(command->second, options.args, err)) {
    return kExitUsage;
  }
  if (interrupted()) {
    std::fprintf(err, "camlink-host: %s\n", kStoppedBeforeCommand);
    return interruptedAnswer();
  }
  QllLibrary qll;
  std::string error;
  if (!qll.bind(&error)) {
    std::fprintf(err, "camlink-host: %s\n", error.c_str());
    return kExitNoLibrary;
  }
  Session session{qll, options, out, err};
  if (camlink::qlError started = qll.qllInitialCommunicate()) {
    // The library says only that it could not start; its resource file or
    // a missing driver bundle is what a person can put right.
    std::string why = unusableLibraryResources(started);
    if (why.empty()) why = unusableDriverBundles();
    if (why.empty()) {
      session.check("starting camlink", started);
    } else {
      session.fail(kExitNoLibrary, "camlink did not start: " + why);
    }
    qll.qllTerminateCommunication();
    return kExitNoLibrary;
  }
  qll.qllSetFWConnectModelList(0, nullptr);
  int exitCode = command->second.onCamera ? runOnCamera(session, options, command->second)
                                          : command->second.run(session, options.args);
  qll.qllTerminateCommunication();
  // A signal the run did not see (a command without a transfer or a wait)
  // still ends it as interrupted, unless the command's work is in place.
  bool stopped = exitCode == kExitInterrupted || (interrupted() && exitCode == kExitOK && !session.workDone);
  return finishOutput(out, err, stopped ? interruptedAnswer() : exitCode, false);
}

int finishOutput(std::FILE* out, std::FILE* err, int exitCode, bool close) {
  errno = 0;
  bool failed = std::fflush(out) != 0 || std::ferror(out) != 0;
  int error = errno;
  if (close && std::fclose(out) != 0 && !failed) {
    failed = true;
    error = errno;
  }
  if (!failed || exitCode != kExitOK) return exitCode;
  std::string reason = failureText("writing the results to standard output", error != 0 ? error : EIO);
  std::fprintf(err, "camlink-host: %s\n", reason.c_str());
  return kExitLocalFile;
}

}  // namespace sim::host
