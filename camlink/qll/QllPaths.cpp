/*
 * Hands a host path, or a list of paths ended by an empty one, to the path-buffer copy; *out stays
 * null whenever an error is returned.
 */
#include "qll/QllPaths.h"

#include "dialogs/CallerStreams.h"
#include "dialogs/SupportBuffers.h"

namespace camlink {

qlError CopyPath(const char* path, PathForm form, char** out) {
  *out = nullptr;
  if (path == nullptr) return kQLBadArgument;
  if (GetTransBuffer() == nullptr) return kQLResourcesUnavailable;
  *out = form == PathForm::kSingle ? GetPathNameBuffer(path) : GetPathDNullBuffer(path);
  return *out != nullptr ? kQLNoErr : kQLBadArgument;
}

}  // namespace camlink
