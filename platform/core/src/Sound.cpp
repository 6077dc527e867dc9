/*
 * Counts SysBeep calls instead of making a sound, so that tests can read and reset the count.
 */
#include "Sound.h"

#include <atomic>

#include "platform/CoreTesting.h"

namespace platform::sound {
namespace {

std::atomic<std::uint64_t> beeps{0};

}  // namespace

std::uint64_t beepCount() { return beeps.load(); }

void resetBeepCount() { beeps.store(0); }

}  // namespace platform::sound

// The duration is ignored; each call adds one beep.
void SysBeep(short /*duration*/) { platform::sound::beeps.fetch_add(1); }
