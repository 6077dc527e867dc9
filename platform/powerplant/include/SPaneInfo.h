// What a pane is made with: the fields of its stream record.
#pragma once

#include "MacTypes.h"
#include "PowerPlantTypes.h"

class LView;
class LStream;

// Which sides of a pane follow the same side of its super view when the
// super view is resized.
struct SBooleanRect {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
};

struct SPaneInfo {
  PaneIDT paneID = PaneIDT_Undefined;
  SInt16 width = 0;
  SInt16 height = 0;
  bool visible = true;
  bool enabled = true;
  SBooleanRect bindings;
  SInt32 left = 0;  // in the super view's image
  SInt32 top = 0;
  SInt32 userCon = 0;
  LView* superView = nullptr;

  // paneID s32, width s16, height s16, visible u8, enabled u8, bindings
  // left/top/right/bottom u8, left s32, top s32, userCon s32 (26 bytes).
  static SPaneInfo Read(LStream& stream);
};
