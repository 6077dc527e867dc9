// The world's state, one record per driver, under one lock. Callbacks into
// the library or a plug-in are made with the lock released, since they may
// call the driver again.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "sim/ReflexWorld.h"

namespace sim::reflex {

// What a dsbaseAPI driver's camera object points at.
struct OpenCamera {
  std::size_t index = 0;
  bool closed = false;
};

struct DriverState {
  std::vector<Camera> cameras;
  std::deque<OpenCamera> objects;  // stable addresses: objects stay valid until reset
  OpenCamera* current = nullptr;   // fwcamdrv's open camera
  bool initialised = false;
  camlink::dslNotificationCB callback = nullptr;
  UInt32 contextH = 0;
  std::vector<RecordedCall> calls;
  std::map<std::string, std::deque<dsERRORCODE>> failures;
  std::map<std::string, std::function<void()>> actions;  // beforeNext
  std::set<std::string> hiddenSlots;  // NULL in the table handed to a plug-in
  UInt32 overstate = 0;
  bool ignoreVolumeRoom = false;
  // The transfer under way.
  bool transferring = false;
  std::vector<UInt8> pending;
  std::size_t offset = 0;
  // The driver's event thread and what it delivered.
  std::thread eventThread;
  std::deque<std::pair<UInt32, std::vector<UInt8>>> events;
  bool stopping = false;
  std::vector<UInt32> delivered;
};

std::mutex& worldMutex();
std::condition_variable& worldChanged();
DriverState& stateOf(Driver driver);

// One slot call: holds the lock, records the call, and answers a status
// injected by failNext (0: none).
class SlotCall {
 public:
  template <typename... Args>
  SlotCall(Driver driver, const char* op, dsCamObj obj, Args... args)
      : lock_(worldMutex()), state(stateOf(driver)), driver_(driver) {
    state.calls.push_back(RecordedCall{op, obj, {toInteger(args)...}});
    injected_ = takeInjected(op);
    runAction(op);
  }
  dsERRORCODE injected() const { return injected_; }
  // Finds the camera the call works on (obj for dsbaseAPI drivers, the open
  // camera for fwcamdrv) into `target`; 0, or the injected status or the
  // status that refuses the call.
  dsERRORCODE openCamera(dsCamObj obj);
  void unlock() { lock_.unlock(); }
  void relock() { lock_.lock(); }

 private:
  template <typename T>
  static UInt64 toInteger(T value) {
    if constexpr (std::is_pointer_v<T>) {
      return reinterpret_cast<std::uintptr_t>(value);
    } else {
      return static_cast<UInt64>(value);
    }
  }
  dsERRORCODE takeInjected(const std::string& op);
  void runAction(const std::string& op);

  std::unique_lock<std::mutex> lock_;

 public:
  DriverState& state;
  Camera* target = nullptr;

 private:
  Driver driver_;
  dsERRORCODE injected_ = 0;
};

}  // namespace sim::reflex
