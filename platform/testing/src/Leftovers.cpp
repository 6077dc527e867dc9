/*
 * Takes a snapshot of the counts a finished test must not leave behind, across tasks, devices,
 * files, resources, queues, events and windows, and reports which counts grew. leftoversForTests
 * samples each area's count once. grownLeftovers compares two snapshots through a table pairing
 * pointers to members with labels, so a new field needs its own row to be reported.
 */
#include <string>

#include "platform/PlatformTesting.h"
#include "platform/RunLoopTasks.h"
#include "platform/events/EventsTesting.h"
#include "platform/files/OpenFileTable.h"
#include "platform/mp/MPTesting.h"
#include "platform/resources/ResourceFiles.h"
#include "platform/usb/VirtualDevice.h"
#include "platform/windows/Screen.h"

namespace platform {

Leftovers leftoversForTests() {
  Leftovers now;
  now.runningTasks = mp::runningTasks();
  now.pluggedDevices = usb::VirtualBus::instance().pluggedCount();
  now.openFiles = files::OpenFileTable::instance().openCount();
  now.openResourceFiles = resources::openResourceFiles();
  now.queuedMessages = mp::queuedMessages();
  now.queuedRunLoopTasks = cf::queuedRunLoopTasks();
  now.queuedEvents = events::queuedEventCount();
  now.windows = windows::windowsFrontToBack().size();
  return now;
}

std::vector<std::string> grownLeftovers(const Leftovers& before, const Leftovers& after) {
  struct Kind {
    // A pointer to one size_t member of Leftovers, read from either snapshot with .*.
    std::size_t Leftovers::*count;
    const char* what;
  };
  // The table's order is the order of the lines returned.
  static constexpr Kind kKinds[] = {
      {&Leftovers::runningTasks, "running tasks"},
      {&Leftovers::pluggedDevices, "plugged virtual devices"},
      {&Leftovers::openFiles, "open files"},
      {&Leftovers::openResourceFiles, "open resource files"},
      {&Leftovers::queuedMessages, "messages queued on queues"},
      {&Leftovers::queuedRunLoopTasks, "tasks queued on run loops"},
      {&Leftovers::queuedEvents, "events in the event queue"},
      {&Leftovers::windows, "windows"},
  };
  std::vector<std::string> grown;
  for (const Kind& kind : kKinds) {
    std::size_t was = before.*kind.count;
    std::size_t is = after.*kind.count;
    // Only growth is reported; a count that fell or stayed the same adds nothing. With before 1
    // and after 3 open files, the line is "open files: 2 more than at the start (3 now)".
    if (is > was) {
      grown.push_back(std::string(kind.what) + ": " + std::to_string(is - was) + " more than at the start (" +
                      std::to_string(is) + " now)");
    }
  }
  return grown;
}

}  // namespace platform
