// The windows a person reaches from the host: the camera's settings window
// and the port-selection dialog, on X11 for a person, or toured headless
// into PNG files.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HostInterrupt.h"
#include "HostRun.h"
#include "HostSession.h"
#include "LocalFiles.h"
#include "SettingsTour.h"
#include "ShownText.h"
#include "WindowClosing.h"
#include "platform/display/Display.h"
#include "platform/files/NamedPlaces.h"
#include "platform/quickdraw/TextFonts.h"

namespace sim::host {
namespace {

// The library's own windows are named after it in a tour.
constexpr const char* kLibraryPrefix = "camlink";
// qllGetCameraPort's selector that asks the person with the dialog.
constexpr UInt16 kPortDialogSelector = 2;

bool gHeadlessForTests = false;

// X11 for a person: the exit code, said on err, when there is no display,
// none at the one DISPLAY names, or a stopping signal came while its server
// was asked to answer; else kExitOK.
int openDisplay(const Session& session, const char* what) {
  if (gHeadlessForTests) return kExitOK;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    return session.fail(kExitUsage, "no X display to show the window on: set DISPLAY, or give --tour DIR");
  }
  if (platform::display::useBackend(platform::display::BackendKind::x11, stoppingSignalFd())) return kExitOK;
  if (interrupted()) {
    return session.fail(kExitInterrupted, std::string(what) + " interrupted: the X server at " + shownText(display) +
                                              " (DISPLAY) had not answered; no window was shown");
  }
  return session.fail(kExitUsage, "cannot open the X display " + shownText(display) +
                                      " (DISPLAY): no X server answers there; start one, or give --tour DIR");
}

// Every window draws text: without its fonts (missing, or their folder
// refused) the run says why and how to fix it before any window is made,
// which would stop the program at its first word.
bool fontsLoaded(const Session& session) {
  std::string problem = platform::quickdraw::textCannotBeDrawn();
  if (problem.empty()) return true;
  session.fail(kExitNoLibrary, problem);
  return false;
}

// What a window's call answers when it was closed with Cancel: the
// library's windows 1, the newer plug-ins and setui_r220 0x01000001.
bool cancelled(camlink::qlError status) { return status == 1 || status == 0x01000001; }

// What it answers when it was closed as asked, with OK, Cancel or its close
// box: the library's windows 0 or 1; a plug-in its run's result word, 0 or 1
// (setui_r210) or those under the flag 0x01000000 (the others).
bool closedAsAsked(camlink::qlError status) { return status == 0 || status == 0x01000000 || cancelled(status); }

// The words of a window call's answer.
using StatusWords = std::string (*)(camlink::qlError);

// What a reflex camera's settings plug-in answers when it cannot open its
// own resource file (missing, or damaged past reading): without it the
// plug-in has no window to say so in, and the camera was never asked.
constexpr camlink::qlError kPluginFileUnreadable = 0x02000002;
// setui_r210 answers its run's result value without a flag: 2 is a run an
// exception ended (its layout found damaged among them), whose window said
// why. No driver answers 2 of its own.
constexpr camlink::qlError kPlainPluginException = 2;

// A failure that the plug-in's run answers, under its flag or setui_r210's
// exception, said in its window.
bool pluginsOwnFailure(camlink::qlError status) {
  return (status & 0xFF000000) == 0x01000000 || status == kPlainPluginException;
}

std::string pluginFailureText(camlink::qlError status) {
  char word[16];
  std::snprintf(word, sizeof word, "0x%08X", unsigned(status));
  return std::string("the settings plug-in ended with a failure (its answer ") + word + "); its window said why";
}

std::string settingsStatusText(camlink::qlError status) {
  if (status == kPluginFileUnreadable) {
    return "the settings plug-in's resource file is damaged or missing; install the plug-in again (0x02000002)";
  }
  if (pluginsOwnFailure(status)) return pluginFailureText(status);
  return statusText(status);
}

// A window's run that ended with a failure: exit 1, and the answer in words.
// A plug-in's word under its flag is the plug-in's, whose alert said why.
int failedWindow(const Session& session, const char* what, camlink::qlError status, StatusWords words) {
  if ((status & 0xFF000000) == 0x01000000) {
    return session.fail(kExitCameraFailed, std::string(what) + ": " + pluginFailureText(status));
  }
  return session.fail(kExitCameraFailed, std::string(what) + ": " + words(status));
}

// Runs `show` under a tour into the --tour folder; the files written are
// listed on out, and a failed call is said with `words`. The exit code, or
// kExitOK with *status the call's answer.
template <class Show>
int tour(Session& session, Show&& show, StatusWords words, camlink::qlError* status) {
  std::filesystem::path folder = *session.options.tour;
  platform::files::ReachedName reached;
  if (int error = platform::files::makeNamedFolder(folder, reached)) {
    return session.fail(kExitLocalFile, unreachedText(folder, reached, error, "cannot make "));
  }
  SettingsTour walk(folder, kLibraryPrefix);
  *status = show();
  for (const std::filesystem::path& file : walk.files()) std::fprintf(session.out, "%s\n", shownText(file).c_str());
  for (const std::string& failure : walk.failures()) session.fail(kExitLocalFile, failure);
  if (walk.stopped()) {
    return session.fail(kExitInterrupted,
                        "the tour was interrupted: only the windows listed were drawn, and every window was closed");
  }
  if (!walk.failures().empty()) return kExitLocalFile;
  if (walk.files().empty()) {
    if (*status != 0) session.fail(kExitCameraFailed, std::string("showing the window: ") + words(*status));
    return session.fail(kExitCameraFailed, "no window was shown");
  }
  // A window that ended its run with a failure (a plug-in whose layout is
  // damaged, a camera failing while it is up) said why in the alert drawn.
  if (!closedAsAsked(*status)) return failedWindow(session, "showing the window", *status, words);
  // The tour cancelled every window: what the call answers for that is no
  // failure. Its files are written: a signal from now on changes nothing.
  session.workDone = true;
  return kExitOK;
}

// Why a person's window was closed for them: the X display lost, said as a
// display without a server is (kExitUsage: no X display to show the window
// on), or a stopping signal.
struct WindowStop {
  int exitCode;
  std::string said;
};

WindowStop whyWindowStopped(const char* what) {
  if (!interrupted() && platform::display::displayLost()) {
    return {kExitUsage, std::string(what) + ": the X display was lost (its server went away, or the connection to it "
                                            "was cut)"};
  }
  return {kExitInterrupted, std::string(what) + " interrupted"};
}

// A window that answers none of the closing tries holds the run's thread in
// its own loop, which nothing but the window may leave: the process ends
// there, what was said flushed, the camera not closed (the system lets go
// of its device as the process ends). Nothing is left half-written under a
// name: the process ends only while the window waits for input on this
// thread, never midway through a save the window makes here.
[[noreturn]] void endWithWindowUp(const Session& session, const char* what, const std::string& title) {
  WindowStop stop = whyWindowStopped(what);
  std::string window = title.empty() ? "the window in front" : "the window \"" + shownText(title) + "\"";
  session.fail(stop.exitCode, stop.said + ": " + window +
                                  " would not close (neither Cancel, Close, OK nor Escape closed it): the run ended "
                                  "with it up" +
                                  (session.connH != 0 ? ", and the camera was not closed" : ""));
  int exitCode = stop.exitCode == kExitInterrupted ? interruptedAnswer() : stop.exitCode;
  exitCode = finishOutput(session.out, session.err, exitCode, false);
  std::fflush(session.err);
  ::_exit(exitCode);
}

// Shows a window for a person (X11): a stopping signal while it is up, or
// the X display lost, closes it as Cancel would and the run says why; one
// that will not close ends the run with it up. The exit code, or kExitOK
// with *status the call's answer: the window was closed by the person, and
// a signal after that leaves the command's answer.
template <class Show>
int showToPerson(Session& session, Show&& show, const char* what, camlink::qlError* status) {
  if (int exitCode = openDisplay(session, what)) return exitCode;
  CloseWindowsOnInterrupt closer([&session, what](const std::string& title) { endWithWindowUp(session, what, title); });
  *status = show();
  if (closer.closedAny()) {
    WindowStop stop = whyWindowStopped(what);
    return session.fail(stop.exitCode, stop.said + ": the window was closed as with Cancel");
  }
  session.workDone = true;
  return kExitOK;
}

}  // namespace

void showWindowsHeadlessForTests(bool headless) { gHeadlessForTests = headless; }

int commandSettings(Session& session, const std::vector<std::string>&) {
  auto show = [&] { return session.qll.qllShowSettingsUI(session.connH, 0); };
  camlink::qlError status = 0;
  if (!fontsLoaded(session)) return kExitNoLibrary;
  if (session.options.tour) {
    return tour(session, show, settingsStatusText, &status);
  }
  if (int exitCode = showToPerson(session, show, "settings", &status)) return exitCode;
  if (cancelled(status)) {
    std::fprintf(session.out, "Settings closed with Cancel.\n");
    return kExitOK;
  }
  return closedAsAsked(status) ? kExitOK : failedWindow(session, "showing the settings", status, settingsStatusText);
}

int commandChoose(Session& session, const std::vector<std::string>&) {
  qlPortDescrip port{};
  auto show = [&] { return session.qll.qllGetCameraPort(kPortDialogSelector, 0, 0, &port); };
  camlink::qlError status = 0;
  if (!fontsLoaded(session)) return kExitNoLibrary;
  if (session.options.tour) {
    return tour(session, show, statusText, &status);
  }
  if (int exitCode = showToPerson(session, show, "choosing the camera", &status)) return exitCode;
  if (cancelled(status)) {
    std::fprintf(session.out, "No camera chosen.\n");
    return kExitOK;
  }
  if (!session.check("choosing the camera", status)) return kExitCameraFailed;
  std::fprintf(session.out, "Chosen: %s\n", describePort(port).c_str());
  return kExitOK;
}

}  // namespace sim::host
