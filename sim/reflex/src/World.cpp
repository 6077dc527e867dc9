/*
 * Holds the simulated world the drivers run against: one DriverState per driver, guarded by a
 * single mutex and condition variable. Tests build cameras with makeCamera, attach them with plug,
 * and arrange upcoming calls through failNext, beforeNext, hideSlots and the other setters, which
 * SlotCall consumes as a driver slot runs. postEvent queues notification events that a per-driver
 * thread hands to the registered callback, recording each status. reset stops those threads before
 * returning every state to its defaults.
 */
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "BundleIdentifiers.h"
#include "PluginTable.h"
#include "WorldState.h"
#include "sim/ReflexOlderRecords.h"
#include "sim/ReflexPersonalFunctions.h"
#include "sim/ReflexSettingRecords.h"

namespace sim::reflex {
namespace {

// One state per driver, indexed by the Driver value in stateOf; the functions here touch it under
// worldMutex.
DriverState gStates[3];

void deliverEvents(Driver driver) {
  DriverState& state = stateOf(driver);
  std::unique_lock lock(worldMutex());
  while (true) {
    // Sleeps until reset asks it to stop or an event is queued; stopping wins, so events still
    // queued are dropped.
    worldChanged().wait(lock, [&] { return state.stopping || !state.events.empty(); });
    if (state.stopping) return;
    auto [id, data] = std::move(state.events.front());
    state.events.pop_front();
    camlink::dslNotificationCB callback = state.callback;
    UInt32 status = kDrvNotOpen;
    if (callback) {
      // The lock is released around the callback, which may call back into the world and take the
      // mutex itself.
      lock.unlock();
      status = callback(id, data.data(), static_cast<UInt32>(data.size()));
      lock.lock();
    }
    state.delivered.push_back(status);
    worldChanged().notify_all();
  }
}

void stopEventThread(DriverState& state) {
  std::thread thread;
  {
    std::lock_guard lock(worldMutex());
    state.stopping = true;
    // The thread is moved out under the lock but joined after releasing it, because deliverEvents
    // needs the mutex to see stopping and return.
    thread = std::move(state.eventThread);
  }
  worldChanged().notify_all();
  if (thread.joinable()) thread.join();
}

void copyText(char* field, std::size_t capacity, const std::string& text) {
  std::memset(field, 0, capacity);
  // Zero-fills first and copies at most capacity-1 bytes, so the field always ends in a zero;
  // "FireWire" into 4 bytes gives "Fir".
  std::memcpy(field, text.data(), std::min(text.size(), capacity - 1));
}

}  // namespace

std::mutex& worldMutex() {
  static std::mutex mutex;
  return mutex;
}
std::condition_variable& worldChanged() {
  static std::condition_variable changed;
  return changed;
}
DriverState& stateOf(Driver driver) { return gStates[static_cast<int>(driver)]; }

dsERRORCODE SlotCall::takeInjected(const std::string& op) {
  auto found = state.failures.find(op);
  // No queue, or an empty one, means the call proceeds with status 0.
  if (found == state.failures.end() || found->second.empty()) return 0;
  dsERRORCODE status = found->second.front();
  // Each call consumes one status, in the order failNext appended them.
  found->second.pop_front();
  return status;
}

void SlotCall::runAction(const std::string& op) {
  auto found = state.actions.find(op);
  if (found == state.actions.end()) return;
  std::function<void()> action = std::move(found->second);
  // The action is one-shot and taken out before it runs, so an action it installs for the same op
  // through beforeNext survives.
  state.actions.erase(found);
  // The world is free meanwhile: the action may arrange the next one.
  unlock();
  action();
  relock();
}

dsERRORCODE SlotCall::openCamera(dsCamObj obj) {
  if (injected_) return injected_;
  OpenCamera* open = nullptr;
  // FireWire uses the driver's current camera and ignores obj; the other drivers accept only
  // addresses of their own opened objects.
  if (driver_ == Driver::kFireWire) {
    open = state.current;
  } else {
    for (OpenCamera& candidate : state.objects) {
      if (&candidate == obj) open = &candidate;
    }
    // A null object reports not-open, while an unknown address reports a bad argument.
    if (!obj) return kDrvNotOpen;
    if (!open) return kDrvBadArgument;
  }
  if (!open) return kDrvNotOpen;
  if (open->closed) return kDrvClosedObject;
  // target is set before the plugged check, so an unplugged camera is still reached but reported
  // as not open.
  target = &state.cameras[open->index];
  return target->plugged ? 0 : kDrvNotOpen;
}

Camera makeCamera(UInt32 modelID, const std::string& modelName) {
  Camera camera;
  camera.port.type = camlink::kDsPortTypeFireWire;
  copyText(camera.port.name, sizeof camera.port.name, "FireWire");
  camera.port.u.ieee1394.modelID = modelID;
  // Both FireWire name fields carry the model name, so either reading agrees.
  copyText(camera.port.u.ieee1394.szLaunchedDeviceName, sizeof camera.port.u.ieee1394.szLaunchedDeviceName, modelName);
  copyText(camera.port.u.ieee1394.szDeviceModelName, sizeof camera.port.u.ieee1394.szDeviceModelName, modelName);
  camera.model.ModelID = modelID;
  copyText(camera.model.NameStr, sizeof camera.model.NameStr, modelName);
  camera.owner = "Owner";
  camera.clock = 1777636800;  // 2026-05-01 12:00:00 on the camera
  camera.battery = 0x10000003;
  camera.bodyID = 4711;
  camera.functionInfo[0] = 0x40;  // 832, the record's own size
  camera.functionInfo[1] = 0x03;
  reportSpaceInKilobytes(camera, true);
  Volume card;
  card.name = "A:";
  card.totalSpace = 64000;
  card.freeSpace = 32000;
  card.folders = {"DCIM", "DCIM\\100REFLX"};
  std::vector<UInt8> jpeg(150000);
  // Deterministic content that wraps modulo 256, so i = 40 gives 283, stored as 27.
  for (std::size_t i = 0; i < jpeg.size(); ++i) jpeg[i] = static_cast<UInt8>(i * 7 + 3);
  card.files["DCIM\\100REFLX\\IMG_0001.JPG"] = std::move(jpeg);
  camera.volumes.push_back(std::move(card));
  camera.personalFunctions = personalFunctionBlock(defaultPersonalFunctions());
  storePersonalFunctionSetting(camera, defaultPersonalFunctionSetting());
  storeFactoryRecords(camera);
  camera.viewFinderFrame.assign(5000, 0x5A);
  return camera;
}

Camera makeCamera(UInt32 modelID, const std::string& modelName, const std::string& pluginIdentifier) {
  Camera camera = makeCamera(modelID, modelName);
  camera.pluginIdentifier = pluginIdentifier;
  // The R210 identifier narrows the owner field to 32 bytes; it and the R220 identifier also
  // switch off the kilobyte space unit.
  if (pluginIdentifier == camlink::kSetuiR210BundleIdentifier) camera.ownerFieldBytes = 32;
  if (pluginIdentifier == camlink::kSetuiR210BundleIdentifier ||
      pluginIdentifier == camlink::kSetuiR220BundleIdentifier) {
    reportSpaceInKilobytes(camera, false);
  }
  return camera;
}

bool reportsSpaceInKilobytes(const UInt8* functionInfo) {
  UInt32 unit = 0;
  // Reads the unit as four bytes in host order at kFunctionInfoSpaceUnitOffset; memcpy avoids any
  // alignment need.
  std::memcpy(&unit, functionInfo + kFunctionInfoSpaceUnitOffset, sizeof unit);
  return unit == kFunctionInfoSpaceInKilobytes;
}

void reportSpaceInKilobytes(Camera& camera, bool kilobytes) {
  const UInt32 unit = kilobytes ? kFunctionInfoSpaceInKilobytes : 0;
  std::memcpy(camera.functionInfo + kFunctionInfoSpaceUnitOffset, &unit, sizeof unit);
}

std::size_t plug(Driver driver, Camera camera) {
  std::lock_guard lock(worldMutex());
  DriverState& state = stateOf(driver);
  // USB cameras get a USB port type and name; R240 only changes the type and keeps the FireWire
  // name.
  if (driver == Driver::kUSB) {
    camera.port.type = camlink::kDsPortTypeReflexUSB;
    copyText(camera.port.name, sizeof camera.port.name, "USB");
  }
  if (driver == Driver::kFireWireR240) camera.port.type = camlink::kDsPortTypeFireWireR240;
  state.cameras.push_back(std::move(camera));
  // The index stays valid because unplug only clears plugged and nothing here removes cameras.
  return state.cameras.size() - 1;
}

Camera& camera(Driver driver, std::size_t index) {
  std::lock_guard lock(worldMutex());
  return stateOf(driver).cameras.at(index);
}

void unplug(Driver driver, std::size_t index) {
  std::lock_guard lock(worldMutex());
  stateOf(driver).cameras.at(index).plugged = false;
}

std::vector<RecordedCall> calls(Driver driver) {
  std::lock_guard lock(worldMutex());
  return stateOf(driver).calls;
}

std::vector<std::string> callNames(Driver driver) {
  std::vector<std::string> names;
  for (const RecordedCall& call : calls(driver)) names.push_back(call.op);
  return names;
}

void clearCalls(Driver driver) {
  std::lock_guard lock(worldMutex());
  stateOf(driver).calls.clear();
}

void hideSlots(Driver driver, const std::vector<std::string>& ops) {
  for (const std::string& op : ops) {
    // Every name is checked before any is inserted, so one bad name hides none.
    if (!isPluginSlot(op)) throw std::invalid_argument("not a slot the settings plug-ins call: " + op);
  }
  std::lock_guard lock(worldMutex());
  stateOf(driver).hiddenSlots.insert(ops.begin(), ops.end());
}

void failNext(Driver driver, const std::string& op, std::vector<dsERRORCODE> statuses) {
  std::lock_guard lock(worldMutex());
  auto& queue = stateOf(driver).failures[op];
  queue.insert(queue.end(), statuses.begin(), statuses.end());
}

void beforeNext(Driver driver, const std::string& op, std::function<void()> action) {
  std::lock_guard lock(worldMutex());
  stateOf(driver).actions[op] = std::move(action);
}

void overstateNextListing(Driver driver, UInt32 extra) {
  std::lock_guard lock(worldMutex());
  stateOf(driver).overstate = extra;
}

void ignoreNextVolumeRoom(Driver driver) {
  std::lock_guard lock(worldMutex());
  stateOf(driver).ignoreVolumeRoom = true;
}

void postEvent(Driver driver, UInt32 id, std::vector<UInt8> data) {
  std::lock_guard lock(worldMutex());
  DriverState& state = stateOf(driver);
  state.events.emplace_back(id, std::move(data));
  // The thread starts on the first event after startup or reset; stopping is cleared so it does
  // not quit at once.
  if (!state.eventThread.joinable()) {
    state.stopping = false;
    state.eventThread = std::thread(deliverEvents, driver);
  }
  worldChanged().notify_all();
}

std::vector<UInt32> deliveredEventStatuses(Driver driver) {
  std::lock_guard lock(worldMutex());
  return stateOf(driver).delivered;
}

bool waitForDeliveredEvents(Driver driver, std::size_t count) {
  std::unique_lock lock(worldMutex());
  // Counts every status delivered since the last reset; false means fewer arrived within ten
  // seconds.
  return worldChanged().wait_for(lock, std::chrono::seconds(10),
                                 [&] { return stateOf(driver).delivered.size() >= count; });
}

void reset() {
  // Threads stop first, outside the lock that stopEventThread takes itself; assigning over a state
  // whose thread was still joinable would call std::terminate.
  for (DriverState& state : gStates) stopEventThread(state);
  std::lock_guard lock(worldMutex());
  for (DriverState& state : gStates) state = DriverState{};
}

}  // namespace sim::reflex
