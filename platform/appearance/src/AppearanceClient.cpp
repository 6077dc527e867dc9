/*
 * Records, in one process-wide atomic flag, whether RegisterAppearanceClient has run; the test
 * hooks read it and clear it.
 */
#include <atomic>

#include "Appearance.h"
#include "platform/appearance/AppearanceTesting.h"

namespace platform::appearance {
namespace {

std::atomic<bool> registered{false};

}  // namespace

bool isAppearanceClient() { return registered.load(); }
void resetForTests() { registered.store(false); }

}  // namespace platform::appearance

OSStatus RegisterAppearanceClient() {
  platform::appearance::registered.store(true);
  return noErr;
}
