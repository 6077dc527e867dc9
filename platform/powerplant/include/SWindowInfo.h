// What a window is made with: its stream record.
#pragma once

#include <string>

#include "MacTypes.h"
#include "PowerPlantTypes.h"

class LStream;

// Window attributes (a u32 of the record).
enum : UInt32 {
  windAttr_Modal = 1u << 0,
  windAttr_Floating = 1u << 1,
  windAttr_Regular = 1u << 2,
  windAttr_CloseBox = 1u << 3,
  windAttr_TitleBar = 1u << 4,
  windAttr_Resizable = 1u << 5,
  windAttr_ShowNew = 1u << 6,
  windAttr_Enabled = 1u << 7,
  windAttr_Targetable = 1u << 8,
  windAttr_HideOnSuspend = 1u << 9,
  windAttr_EraseOnUpdate = 1u << 10,
};

struct SWindowInfo {
  PaneIDT paneID = PaneIDT_Undefined;
  SInt16 procID = 0;  // the toolbox window kind (documentProc, movableDBoxProc, ...)
  UInt32 attributes = 0;
  Rect bounds{};  // content, global coordinates
  SInt16 minWidth = 0;
  SInt16 minHeight = 0;
  SInt16 maxWidth = 0;
  SInt16 maxHeight = 0;
  SInt32 userCon = 0;
  std::string title;

  // paneID s32, procID s16, attributes u32, bounds top/left/bottom/right
  // s16, min width/height s16, max width/height s16, userCon s32, title
  // Pascal string.
  static SWindowInfo Read(LStream& stream);
};
