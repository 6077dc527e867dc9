// The camera is driven by the host's threads while a test turns its knobs
// and changes its state from another.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CameraFixture.h"

namespace sim::compact::testing {
namespace {

using ConcurrencyTest = CameraTest;

TEST_F(ConcurrencyTest, KnobsAndSettingsMayChangeWhileTheHostSendsCommands) {
  constexpr int kCommands = 400;
  constexpr std::uint32_t kBatteryA = 0x20000006;
  constexpr std::uint32_t kBatteryB = 0x10000002;
  std::atomic<bool> hostDone{false};
  int events = 0;

  // Each loop flips the battery status between the two values and raises one event. events is a
  // plain int, which the host thread reads only after join.
  std::thread tester([&] {
    while (!hostDone.load()) {
      CameraSettings settings = camera.settings();
      settings.batteryStatus = settings.batteryStatus == kBatteryA ? kBatteryB : kBatteryA;
      camera.setSettings(settings);
      camera.raiseEvent(0x00020001);
      ++events;
      camera.failNextControlRequests(0);
      camera.stallEndpoint(0x83);
      (void)camera.received();
      camera.clearReceived();
    }
  });
  for (int i = 0; i < kCommands; ++i) EXPECT_EQ(sendFrame(commandFrame(0x1200000A)).response, Response::ack);
  hostDone = true;
  tester.join();

  std::vector<RecordingLink::Sent> replies = link.take(0x81);
  ASSERT_EQ(replies.size(), std::size_t(kCommands));
  for (const RecordingLink::Sent& reply : replies) {
    // This is the word after the 64-byte header, the 16-byte reply head and the errCode. It must
    // be one whole setting, never a mix of the two.
    std::uint32_t battery = get32(reply.data, 64 + 20);
    EXPECT_TRUE(battery == kBatteryA || battery == kBatteryB) << std::hex << battery;
  }
  // Each raised event yields exactly one transfer on 0x83.
  EXPECT_EQ(link.take(0x83).size(), std::size_t(events));
}

}  // namespace
}  // namespace sim::compact::testing
