// The end of a thread's state: what was registered runs once, the latest
// first, when the task layer ends the state or when the thread exits; MemError
// starts again from noErr.
#include "platform/ThreadState.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "MacMemory.h"

namespace {

std::vector<int> ends;

void endFirst() { ends.push_back(1); }
void endSecond() { ends.push_back(2); }

TEST(ThreadStateTest, EndsRunOnceLatestFirstWhenTheStateEndsOrTheThreadExits) {
  for (bool endedByTaskLayer : {true, false}) {
    ends.clear();
    OSErr errorAfterEnd = noErr;
    std::thread worker([&] {
      platform::atThreadStateEnd(endFirst);
      platform::atThreadStateEnd(endSecond);
      NewPtr(-1);
      if (!endedByTaskLayer) return;
      platform::endThreadState();
      errorAfterEnd = MemError();
      platform::endThreadState();
    });
    worker.join();
    EXPECT_EQ(ends, (std::vector<int>{2, 1})) << (endedByTaskLayer ? "state ended" : "thread exited");
    EXPECT_EQ(errorAfterEnd, noErr);
  }
}

}  // namespace
