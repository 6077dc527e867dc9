/*
 * Runs a modal window's event loop: everything but Apple events is taken, update events are
 * handled here, and every other event goes to `handle` until it answers true.
 */
#include "ModalLoop.h"

#include "Controls.h"
#include "TextEdit.h"

namespace platform::navigation {

void modalLoop(WindowRef window, NavEventUPP eventProc, void* callBackUD,
               const std::function<bool(EventRecord&)>& handle) {
  constexpr EventMask kMask = everyEvent & ~highLevelEventMask;
  for (;;) {
    EventRecord e;
    // Sleeps at most the caret time, so IdleControls runs often enough for the caret to blink even
    // when no events come.
    if (WaitNextEvent(kMask, &e, GetCaretTime(), nullptr)) {
      if (e.what == updateEvt) {
        auto updated = reinterpret_cast<WindowRef>(e.message);
        if (updated == window) {
          BeginUpdate(window);
          DrawControls(window);
          EndUpdate(window);
        } else if (eventProc) {
          NavCBRec parameters{0, window, &e};
          eventProc(kNavCBEvent, &parameters, callBackUD);
        } else {
          BeginUpdate(updated);
          EndUpdate(updated);
        }
        continue;
      }
      if (handle(e)) return;
    }
    IdleControls(window);
  }
}

}  // namespace platform::navigation
