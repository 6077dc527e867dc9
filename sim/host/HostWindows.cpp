// The windows a person reaches from the host: the camera's settings window
// and the port-selection dialog, on X11 for a person, or toured headless
// into PNG files.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HostSession.h"
#include "SettingsTour.h"
#include "platform/display/Display.h"

namespace sim::host {
namespace {

// The library's own windows are named after it in a tour.
constexpr const char* kLibraryPrefix = "camlink";
// qllGetCameraPort's selector that asks the person with the dialog.
constexpr UInt16 kPortDialogSelector = 2;

// X11 for a person: false, said on err, when there is no display, or none
// at the one DISPLAY names.
bool openDisplay(const Session& session) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    session.fail(kExitUsage, "no X display to show the window on: set DISPLAY, or give --tour DIR");
    return false;
  }
  if (platform::display::useBackend(platform::display::BackendKind::x11)) return true;
  session.fail(kExitUsage, std::string("cannot open the X display ") + display +
                               " (DISPLAY): no X server answers there; start one, or give --tour DIR");
  return false;
}

// Runs `show` under a tour into the --tour folder; the files written are
// listed on out. The exit code, or kExitOK with *status the call's answer.
template <class Show>
int tour(Session& session, Show&& show, camlink::qlError* status) {
  std::filesystem::path folder = *session.options.tour;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return session.fail(kExitLocalFile, "cannot make " + folder.string() + ": " + error.message());
  SettingsTour walk(folder, kLibraryPrefix);
  *status = show();
  for (const std::filesystem::path& file : walk.files()) std::fprintf(session.out, "%s\n", file.c_str());
  for (const std::string& failure : walk.failures()) session.fail(kExitLocalFile, failure);
  if (!walk.failures().empty()) return kExitLocalFile;
  if (walk.files().empty()) {
    session.check("showing the window", *status);
    return session.fail(kExitCameraFailed, "no window was shown");
  }
  // The tour cancelled every window: what the call answers for that is no failure.
  return kExitOK;
}

// What a window's call answers when it was closed with Cancel: the
// library's windows 1, the newer plug-ins and setui_r220 0x01000001.
bool cancelled(camlink::qlError status) { return status == 1 || status == 0x01000001; }

}  // namespace

int commandSettings(Session& session, const std::vector<std::string>&) {
  auto show = [&] { return session.qll.qllShowSettingsUI(session.connH, 0); };
  camlink::qlError status = 0;
  if (session.options.tour) {
    return tour(session, show, &status);
  }
  if (!openDisplay(session)) return kExitUsage;
  status = show();
  if (cancelled(status)) {
    std::fprintf(session.out, "Settings closed with Cancel.\n");
    return kExitOK;
  }
  return session.check("showing the settings", status) ? kExitOK : kExitCameraFailed;
}

int commandChoose(Session& session, const std::vector<std::string>&) {
  qlPortDescrip port{};
  auto show = [&] { return session.qll.qllGetCameraPort(kPortDialogSelector, 0, 0, &port); };
  camlink::qlError status = 0;
  if (session.options.tour) {
    return tour(session, show, &status);
  }
  if (!openDisplay(session)) return kExitUsage;
  status = show();
  if (cancelled(status)) {
    std::fprintf(session.out, "No camera chosen.\n");
    return kExitOK;
  }
  if (!session.check("choosing the camera", status)) return kExitCameraFailed;
  std::fprintf(session.out, "Chosen: %s\n", describePort(port).c_str());
  return kExitOK;
}

}  // namespace sim::host
