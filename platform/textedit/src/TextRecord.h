// What a TextEdit record is behind its handle, and the helpers its calls share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TextEdit.h"

namespace platform::textedit {

struct TextRecord {
  TERec rec;      // first: a TERec* is the record's address
  TERec* master;  // what the TEHandle points at
  std::vector<short> lineStarts{0};
  bool caretShown = false;
  UInt32 lastBlink = 0;  // TickCount of the caret's last change
};

TextRecord& recordOf(TEHandle hTE);
std::string_view textOf(const TextRecord& r);

// Replaces the characters from `start` to `end` with `chars` (cut so that the
// text stays within kTEMaxLength), wraps the lines again and puts the caret
// after the new characters. Does not draw.
void replaceRange(TextRecord& r, std::size_t start, std::size_t end, std::string_view chars);
// Sets the selection (limited to the text, ordered) and shows the caret anew.
void select(TextRecord& r, long start, long end);
// Wraps the lines with the record's font.
void wrap(TextRecord& r);

// The line (0-based) that holds the caret at `offset`.
std::size_t lineOf(const TextRecord& r, short offset);

// Draws the record inside its view rectangle and `limit` (local): text,
// selection and caret.
void draw(TextRecord& r, const Rect& limit);
void drawAll(TextRecord& r);

// Makes the record's port current with the record's font and restores the
// previous port and that port's font when it ends.
class RecordPort {
 public:
  explicit RecordPort(const TERec& rec);
  ~RecordPort();
  RecordPort(const RecordPort&) = delete;
  RecordPort& operator=(const RecordPort&) = delete;

 private:
  GrafPtr saved_;
  GrafPtr port_;
  short font_;
  Style face_;
  short size_;
};

}  // namespace platform::textedit
