/*
 * Lets the library's notification procedure, which carries only a numeric context, find the
 * session it belongs to. registerSession appends the session to a process-wide table and answers
 * its slot + 1, so the first session gets 1. onCameraEvent looks the context up and queues the
 * event on that session under its mutex, and commands drain the queue with takeEvents. check and
 * fail put the run's failures on err.
 */
#include "HostSession.h"

#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

namespace sim::host {
namespace {

std::vector<Session*>& sessions() {
  static std::vector<Session*> table;
  return table;
}

}  // namespace

// A camera given up still answers false; only its message is left out, because the run reports an
// interruption instead.
bool Session::check(const char* what, camlink::qlError status) const {
  if (status == 0) return true;
  // The library answers a wait given up as it answers a camera gone, which
  // this one is not: the run says that it was interrupted instead.
  if (!cameraGivenUp()) std::fprintf(err, "camlink-host: %s: %s\n", what, statusText(status).c_str());
  return false;
}

int Session::fail(int exitCode, const std::string& text) const {
  std::fprintf(err, "camlink-host: %s\n", text.c_str());
  return exitCode;
}

std::FILE* Session::terminal() const { return isatty(fileno(err)) ? err : nullptr; }

std::vector<CameraEvent> Session::takeEvents() {
  std::lock_guard<std::mutex> hold(eventsLock_);
  // Handing back the queue and leaving it empty happen under one lock, so an event that arrives
  // meanwhile goes to the next call and is not lost.
  return std::exchange(events_, {});
}

void Session::addEvent(CameraEvent event) {
  std::lock_guard<std::mutex> hold(eventsLock_);
  events_.push_back(std::move(event));
}

UInt32 registerSession(Session* session) {
  sessions().push_back(session);
  return UInt32(sessions().size());
}

void unregisterSession(UInt32 context) {
  // The slot is set to null rather than erased, so the contexts handed to other sessions keep
  // their positions; a context of 0 or past the table is ignored.
  if (context >= 1 && context <= sessions().size()) sessions()[context - 1] = nullptr;
}

void* onCameraEvent(void* param) {
  const auto* note = static_cast<const camlink::NotificationParam_X*>(param);
  UInt32 context = note->notifyContextH;
  // Notifications for an unregistered or unknown context are dropped.
  if (context >= 1 && context <= sessions().size() && sessions()[context - 1] != nullptr) {
    const auto* data = static_cast<const UInt8*>(note->eventData);
    std::vector<UInt8> bytes;
    // The bytes are copied so the event outlives the library's buffer; null data gives an empty
    // vector.
    if (data != nullptr) bytes.assign(data, data + note->eventDataSize);
    sessions()[context - 1]->addEvent({note->theEvent, std::move(bytes)});
  }
  return nullptr;
}

void sleepTenthOfSecond() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

}  // namespace sim::host
