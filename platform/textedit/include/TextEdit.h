// TextEdit: the text record under edit fields and text views.
//
// A record holds MacRoman text, wraps it into lines at word boundaries to the
// width of its destination rectangle, and draws it, clipped to its view
// rectangle, into the port that was current when it was made. Line ends are
// carriage returns (13). The selection runs from selStart to selEnd (offsets
// between characters); an empty selection shows a blinking caret while the
// record is active.
//
// There is one scrap (clipboard) for the whole process: TECut and TECopy put
// the selection there, TEPaste inserts it, TEFromScrap/TEToScrap are no-ops
// since TextEdit's scrap is the only one.
//
// TextEdit belongs to the user-interface thread, as QuickDraw does; only the
// scrap may be used from any thread.
#pragma once

#include "MacTypes.h"
#include "QuickDraw.h"

typedef Handle CharsHandle;

// Alignments (TESetAlignment, TETextBox).
enum : short {
  teFlushDefault = 0,
  teCenter = 1,
  teFlushRight = -1,
  teFlushLeft = -2,
};

// Callers may read every field; they change them only through the calls
// below (destRect and viewRect may be set directly, followed by TECalText).
struct TERec {
  Rect destRect;     // where lines wrap (its width) and start (its top-left)
  Rect viewRect;     // what is shown; drawing is clipped to it
  short lineHeight;  // ascent + descent + leading of the record's font
  short fontAscent;
  short selStart;
  short selEnd;
  short active;  // non-zero between TEActivate and TEDeactivate
  short just;
  short teLength;
  short nLines;
  Handle hText;  // the characters, teLength bytes
  short txFont;
  StyleParameter txFace;
  short txSize;
  GrafPtr inPort;
};
typedef TERec* TEPtr;
typedef TEPtr* TEHandle;

// The longest text a record holds (offsets are 16-bit).
constexpr long kTEMaxLength = 32767;

// A record on the current port, with its font, size and face; nullptr
// without a current port or memory.
TEHandle TENew(const Rect* destRect, const Rect* viewRect);
void TEDispose(TEHandle hTE);

// Replaces the text (cut at kTEMaxLength) and puts the caret at its end;
// does not draw.
void TESetText(const void* text, long length, TEHandle hTE);
CharsHandle TEGetText(TEHandle hTE);

// Offsets are limited to 0...teLength; start after end swaps them. Redraws.
void TESetSelect(long selStart, long selEnd, TEHandle hTE);
void TEActivate(TEHandle hTE);
void TEDeactivate(TEHandle hTE);

// One key: a character replaces the selection, Backspace (8) deletes it or
// the character before the caret, Delete (127) the one after, the arrows
// (28 left, 29 right, 30 up, 31 down) move the caret, Return (13) breaks the
// line. Characters below 0x20 other than these are ignored.
void TEKey(CharParameter key, TEHandle hTE);
// A click at `pt` (local): places the caret there, or with `extend` extends
// the selection to it, and follows the mouse while its button is held.
void TEClick(Point pt, Boolean extend, TEHandle hTE);
// Blinks the caret: shown and hidden in turn every GetCaretTime() ticks of
// the platform clock. Call it from the event loop while the record is active.
void TEIdle(TEHandle hTE);
// Draws the text in the part of the view rectangle inside `rUpdate`.
void TEUpdate(const Rect* rUpdate, TEHandle hTE);

void TECut(TEHandle hTE);
void TECopy(TEHandle hTE);
void TEPaste(TEHandle hTE);
void TEDelete(TEHandle hTE);
// Inserts at the start of the selection (the selection stays otherwise as
// it was) and puts the caret after the new text.
void TEInsert(const void* text, long length, TEHandle hTE);

void TESetAlignment(short just, TEHandle hTE);
// Wraps the lines again (after destRect or the text changed by hand).
void TECalText(TEHandle hTE);
// The offset where line `line` (0-based) starts; teLength past the last.
short TEGetLineStart(short line, TEHandle hTE);
// The offset nearest to `pt` (local), and the local point of an offset
// (the left end of the caret at the line's baseline).
short TEGetOffset(Point pt, TEHandle hTE);
Point TEGetPoint(short offset, TEHandle hTE);

// Draws text wrapped into `box` with the current port's font, erasing the box.
void TETextBox(const void* text, long length, const Rect* box, short just);

// The one scrap (platform/textedit/Scrap.h reads and sets it).
long TEGetScrapLength();
OSErr TEFromScrap();
OSErr TEToScrap();

// Ticks between the caret's blinks.
UInt32 GetCaretTime();
