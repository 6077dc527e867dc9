// The Script Manager: script codes, and which bytes of a text begin a
// two-byte character. Names are bytes here, so the script only travels with
// calls that take one (FSpCreate accepts and ignores it).
//
// The system script is Roman (one byte per character) unless a test sets it
// to Japanese (platform/script/ScriptTesting.h), whose text is Shift-JIS: a
// byte 0x81-0x9F or 0xE0-0xFC begins a character of two bytes.
#pragma once

#include "MacTypes.h"

enum : ScriptCode {
  smCurrentScript = -2,  // the script of the current port's font: the system script here
  smSystemScript = -1,
  smRoman = 0,
  smJapanese = 1,
};

// What byte textOffset of textBuf is within its character.
enum : SInt16 {
  smSingleByte = 0,
  smFirstByte = -1,
  smLastByte = 1,
};

// Reads textBuf from its start up to textOffset (a two-byte character is
// taken to be whole), so every byte before the offset must be readable.
// smSingleByte for a null buffer or a negative offset.
SInt16 CharacterByteType(Ptr textBuf, SInt16 textOffset, ScriptCode script);
