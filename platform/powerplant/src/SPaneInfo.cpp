/*
 * Reads pane info in stream order: ID, size, visibility, enabling, the binding of each side,
 * position and user constant, with no range checks.
 */
#include "SPaneInfo.h"

#include "LStream.h"

SPaneInfo SPaneInfo::Read(LStream& stream) {
  SPaneInfo info;
  stream >> info.paneID >> info.width >> info.height >> info.visible >> info.enabled;
  stream >> info.bindings.left >> info.bindings.top >> info.bindings.right >> info.bindings.bottom;
  stream >> info.left >> info.top >> info.userCon;
  return info;
}
