/*
 * Reads window info in field order, ending with the title as a Pascal string.
 */
#include "SWindowInfo.h"

#include "LStream.h"

SWindowInfo SWindowInfo::Read(LStream& stream) {
  SWindowInfo info;
  stream >> info.paneID >> info.procID >> info.attributes >> info.bounds;
  stream >> info.minWidth >> info.minHeight >> info.maxWidth >> info.maxHeight >> info.userCon;
  info.title = stream.ReadPString();
  return info;
}
