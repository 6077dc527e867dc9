// A plug-in resource holding what the plug-in's code cannot use (a control
// whose range no setting has, a count past its list), or one the framework
// cannot read to its end, means the plug-in's file is damaged. The check
// refuses it as the framework refuses a malformed layout, so the run ends as
// a damaged layout ends it: alert 131 saying so, result 2
// (PluginApplication.h).
#pragma once

#include "LException.h"

namespace setui {

inline void RequireIntact(bool intact) {
  if (!intact) Throw_(err_BadStream);
}

// Whether `exception` says that a resource is damaged: the framework
// refusing one it read (cut short, of a class no one registered, one
// RequireIntact refused), or a layout without a pane, panel or window the
// code works with ('nilP', FindPane.h), the plug-in's code throwing nothing
// else.
inline bool IsDamagedResource(const LException& exception) {
  const ExceptionCode code = exception.GetErrorCode();
  return code == err_BadStream || code == err_StreamEnd || code == err_UnknownClass || code == err_NilPointer;
}

}  // namespace setui
