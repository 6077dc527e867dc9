/*
 * Builds an LEditText from a stream record laid out as pane info, text, text traits ID, max chars
 * and key filter ID. The fields are read into a Record first, then passed to the LEditText
 * constructor.
 */
#include "LEditField.h"

#include "LStream.h"

struct LEditField::Record {
  SPaneInfo pane;
  Str255 text{};
  ResIDT textTraitsID = 0;
  SInt16 maxChars = 0;
  UInt8 keyFilterID = keyFilter_None;

  // The pane record comes first in the stream, so it is read in the initializer before the field
  // values.
  explicit Record(LStream& stream) : pane(SPaneInfo::Read(stream)) {
    stream >> text >> textTraitsID >> maxChars >> keyFilterID;
  }
};

LEditField::LEditField(LStream* stream) : LEditField(Record(*stream)) {}

LEditField::LEditField(const Record& record)
    : LEditText(record.pane, record.text, record.textTraitsID, record.maxChars, record.keyFilterID) {}
