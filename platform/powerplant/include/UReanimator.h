// Builds objects from PPob streams by registered class ID and links
// listeners to the broadcasters a RidL resource lists.
//
// A PPob stream: u16 version (2), then tagged items until 'end.':
//   'objd' s32 length, ClassIDT class, the class's record (length counts
//          the class ID and the record): one object
//   'begs' the objects that follow go into the last object (a view)
//   'ends' back to the view's own level
// An attachment goes to the object before it at its level (or, first at a
// level, to the view the level belongs to).
// A RidL resource: u16 count, then that many pane IDs (s32).
#pragma once

#include <vector>

#include "LStream.h"
#include "LStreamable.h"

class LCommander;
class LListener;
class LView;

constexpr ResType ResType_PPob = FOUR_CHAR_CODE("PPob");
constexpr ResType ResType_RidL = FOUR_CHAR_CODE("RidL");

namespace UReanimator {

// The first object of the stream with everything inside it, finished
// (FinishCreate, sub-objects first). Commanders made meanwhile join
// `defaultCommander` or the first object when it is a commander. A first
// object that is a pane goes into `superView` (when given) before it is
// finished, so that its controls are made in that view's window.
// Throws err_BadStream, err_UnknownClass, err_StreamEnd; nothing is left
// behind when it throws. A read that would build more than 4096 objects,
// counting those of the panels read while it lasts, or nest more than 32
// layouts inside one another, is a bad stream.
LStreamable* ReadObjects(LStream& stream, LCommander* defaultCommander, LView* superView = nullptr);
// The same from PPob `ppobID`; err_NilPointer when it is missing,
// err_BadStream when it is already being read (a panel naming the layout it
// is in, directly or through other panels).
LStreamable* ReadObjects(ResIDT ppobID, LCommander* defaultCommander, LView* superView = nullptr);

// The pane IDs of RidL `ridlID` (empty when missing). Throws err_StreamEnd
// when the resource holds fewer IDs than its count says.
std::vector<PaneIDT> ReadRidL(ResIDT ridlID);
// Adds `listener` to every broadcaster of `container` that RidL `ridlID`
// lists. Missing panes and panes that do not broadcast are skipped. Throws
// as ReadRidL, before any listener is added.
void LinkListenerToBroadcasters(LListener* listener, LView* container, ResIDT ridlID);
// The same for controls only.
void LinkListenerToControls(LListener* listener, LView* container, ResIDT ridlID);

}  // namespace UReanimator
