/*
 * Brackets each qll call with camlink's resource map, refusing calls outside the started state,
 * and reads the kind of the currently selected port.
 */
#include "qll/QllCall.h"

#include "dialogs/PortSelection.h"
#include "qll/QllState.h"

namespace camlink {

LibraryCall::LibraryCall() : refusal_(kQLNoErr), open_(false) {
  if (!gQllStarted) {
    refusal_ = kQLResourcesUnavailable;
    return;
  }
  SInt16 err = OpenSLibResource();
  if (err != 0) {
    refusal_ = qlError(SInt32(err));
    return;
  }
  open_ = true;
}

LibraryCall::~LibraryCall() {
  // Only a bracket that opened is closed.
  if (open_) CloseSLibResource();
}

SInt16 CurrentPortKind() {
  SInt16 kind = 0, bps = 0;
  // Only the kind is returned; the speed is read and dropped.
  GetCurSelectPort(&kind, &bps, nullptr);
  return kind;
}

bool IsReflexKind(SInt16 kind) { return kind >= 5 && kind <= 7; }

}  // namespace camlink
