// A pane of a window by its ID, of the class the caller works with; a
// missing pane or one of another class throws 'nilP'.
#pragma once

#include "LException.h"
#include "LView.h"

namespace setui {

template <typename T>
T* FindPane(LView* view, PaneIDT id) {
  return ThrowIfNotA_<T>(ThrowIfNil_(view)->FindPaneByID(id));
}

}  // namespace setui
