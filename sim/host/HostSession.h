// What the host's commands share: the bound library, the open camera's
// handle, the output streams and the camera's events as they arrive.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "CameraNames.h"
#include "CameraWaits.h"
#include "HostInterrupt.h"
#include "HostOptions.h"
#include "HostRun.h"
#include "QllLibrary.h"

namespace sim::host {

struct CameraEvent {
  UInt32 id;
  std::vector<UInt8> data;
};

struct Session {
  Session(QllLibrary& library, const Options& chosen, std::FILE* output, std::FILE* errors)
      : qll(library), options(chosen), out(output), err(errors) {}

  QllLibrary& qll;
  const Options& options;
  std::FILE* out;
  std::FILE* err;
  std::FILE* in = stdin;  // answers to questions (format)
  UInt32 connH = 0;
  UInt16 portType = 0;  // of the open camera's descriptor
  NameRules names;      // how the open camera holds the names on its card
  bool ptp = false;     // the open camera is driven with PTP
  // The command's work is in place (a file named on this computer, a change
  // made on the camera, the results of a command that only reads printed
  // whole): a Ctrl-C after it interrupted nothing.
  bool workDone = false;
  // How long the run still waits on the open camera once a stopping signal
  // came; none while no camera is open.
  const CameraWaits* waits = nullptr;

  // The events the notification procedure received since the last call;
  // reflex drivers may deliver them on a thread of their own.
  std::vector<CameraEvent> takeEvents();
  void addEvent(CameraEvent event);

  // A stopping signal gave up a wait on the open camera, which stopped
  // answering: every call on it fails from then on, and the run was
  // interrupted, not failed by the camera.
  bool cameraGivenUp() const { return waits != nullptr && waits->cameraStoppedAnswering(); }
  // Prints "<what>: <status text>" to err, but for a camera given up; true
  // when status is 0.
  bool check(const char* what, camlink::qlError status) const;
  // Prints "camlink-host: <text>" to err; answers `exitCode`.
  int fail(int exitCode, const std::string& text) const;
  // Calls the idle function for `seconds`, every tenth of a second, until
  // `done` says so: kExitOK, kExitNoEvent when the time ran out,
  // kExitCameraFailed when an idle call failed (its status in *failed, when
  // given), or kExitInterrupted (also for an idle call that failed as a
  // signal gave the camera up).
  template <class Done>
  int idleUntil(double seconds, Done&& done, camlink::qlError* failed = nullptr);
  // The progress bar's terminal: err when it is one, else none.
  std::FILE* terminal() const;

 private:
  std::mutex eventsLock_;
  std::vector<CameraEvent> events_;
};

// The words of a status the host met, with its code.
std::string statusText(camlink::qlError status);
// The words of the status a USB camera's open answered.
std::string usbOpenStatusText(camlink::qlError status);
// Whether a status says that the camera stopped answering (a transfer that
// failed or timed out on a compact camera, a PTP camera's shutter that timed
// out).
bool stoppedAnswering(camlink::qlError status);

// The notification procedure; its context is the session's slot.
void* onCameraEvent(void* param);
UInt32 registerSession(Session* session);
void unregisterSession(UInt32 context);

void sleepTenthOfSecond();

template <class Done>
int Session::idleUntil(double seconds, Done&& done, camlink::qlError* failed) {
  for (int tenth = 0; tenth < int(seconds * 10); ++tenth) {
    if (interrupted()) return kExitInterrupted;
    camlink::qlError status = qll.qllCameraIdle(connH);
    if (!check("waiting for the camera", status)) {
      if (cameraGivenUp()) return kExitInterrupted;
      if (failed != nullptr) *failed = status;
      return kExitCameraFailed;
    }
    if (done()) return kExitOK;
    sleepTenthOfSecond();
  }
  return done() ? kExitOK : kExitNoEvent;
}

// What a command stopped by a signal says, where the place it stopped at
// does not name more.
inline constexpr const char* kDownloadingInterrupted = "downloading interrupted";
inline constexpr const char* kInterruptedBeforeShutter =
    "capture interrupted before the shutter was released: nothing was shot";
inline constexpr const char* kEventsInterrupted = "events interrupted";

// ---- The subcommands on an open camera; each answers an exit code.
int commandInfo(Session& session, const std::vector<std::string>& args);
int commandList(Session& session, const std::vector<std::string>& args);
int commandGet(Session& session, const std::vector<std::string>& args);
int commandPut(Session& session, const std::vector<std::string>& args);
int commandRemove(Session& session, const std::vector<std::string>& args);
int commandMakeFolder(Session& session, const std::vector<std::string>& args);
int commandRemoveFolder(Session& session, const std::vector<std::string>& args);
int commandFormat(Session& session, const std::vector<std::string>& args);
int commandCapture(Session& session, const std::vector<std::string>& args);
int commandEvents(Session& session, const std::vector<std::string>& args);
int commandSettings(Session& session, const std::vector<std::string>& args);
// Before any camera is open.
int commandChoose(Session& session, const std::vector<std::string>& args);
// settings and choose show their windows for a person headless instead of on
// X11: tests play the person.
void showWindowsHeadlessForTests(bool headless);

// A camera of the list in one line: its name, how it is reached, its port.
std::string describePort(const qlPortDescrip& port);

}  // namespace sim::host
