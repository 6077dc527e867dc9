// The frame of every bracketed qll function: the started test, camlink's
// resource map made current for the length of the call, the connection
// handle's test and the current port kind.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"
#include "tools/LibraryRuntime.h"

namespace camlink {

// One bracket of camlink's resource map for the length of a scope. refusal()
// is what the function answers at once: kQLResourcesUnavailable outside the
// started state, the bracket's Resource Manager error sign-extended, or 0
// to go on. A refused call has no bracket to close.
class LibraryCall {
 public:
  LibraryCall();
  ~LibraryCall();
  LibraryCall(const LibraryCall&) = delete;
  LibraryCall& operator=(const LibraryCall&) = delete;

  qlError refusal() const { return refusal_; }

 private:
  qlError refusal_;
  bool open_;
};

// The current selection's port kind (GetCurSelectPort).
SInt16 CurrentPortKind();

// True for the kinds served by a reflex driver link (5, 6, 7).
bool IsReflexKind(SInt16 kind);

// Runs body(kind) inside a bracket after the handle's test: the frame the
// skeleton of most qll functions follows.
template <class Body>
qlError WithCamera(UInt32 connH, Body&& body) {
  LibraryCall call;
  if (call.refusal()) return call.refusal();
  if (connH == 0) return kQLNoConnection;
  return body(CurrentPortKind());
}

}  // namespace camlink
