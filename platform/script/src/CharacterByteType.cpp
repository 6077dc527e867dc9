/*
 * Keeps the system script in an atomic and classifies a byte of Japanese text by walking whole
 * characters from the buffer's start. A lead byte in 0x81–0x9F or 0xE0–0xFC carries the next byte
 * with it. Any other script answers single-byte for every offset.
 */
#include <atomic>

#include "Script.h"
#include "platform/script/ScriptTesting.h"

namespace platform::script {
namespace {

std::atomic<ScriptCode> system{smRoman};

bool beginsTwoByteCharacter(UInt8 byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace

void setSystemScript(ScriptCode script) { system.store(script); }
ScriptCode systemScript() { return system.load(); }
void resetForTests() { system.store(smRoman); }

}  // namespace platform::script

SInt16 CharacterByteType(Ptr textBuf, SInt16 textOffset, ScriptCode script) {
  // Both selectors resolve to the stored system script.
  if (script == smSystemScript || script == smCurrentScript) script = platform::script::systemScript();
  if (!textBuf || textOffset < 0 || script != smJapanese) return smSingleByte;
  auto* text = reinterpret_cast<const UInt8*>(textBuf);
  SInt16 at = 0;
  // For bytes {0x82,0xA0,0x41}, offset 1: at 0 the byte is a lead and at+1 is 1, giving
  // smLastByte. Offset 2: `at` jumps to 2, where 0x41 gives smSingleByte.
  while (true) {
    bool twoBytes = platform::script::beginsTwoByteCharacter(text[at]);
    if (at == textOffset) return twoBytes ? smFirstByte : smSingleByte;
    if (twoBytes && at + 1 == textOffset) return smLastByte;
    at = SInt16(at + (twoBytes ? 2 : 1));
  }
}
