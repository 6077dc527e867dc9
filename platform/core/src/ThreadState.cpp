#include "platform/ThreadState.h"

#include <vector>

#include "CallingThreadError.h"

namespace platform {
namespace {

// The calling thread's registrations; whatever is left runs at thread exit.
struct StateEnds {
  std::vector<void (*)()> ends;

  ~StateEnds() { runAll(); }
  void runAll() {
    while (!ends.empty()) {
      void (*end)() = ends.back();
      ends.pop_back();
      end();
    }
  }
};

thread_local StateEnds stateEnds;

}  // namespace

void atThreadStateEnd(void (*end)()) { stateEnds.ends.push_back(end); }

void endThreadState() {
  stateEnds.runAll();
  memory::clearCallingThreadError();
}

}  // namespace platform
