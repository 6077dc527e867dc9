// Key filters of edit fields: each sorts a key into what the field does
// with it (EKeyStatus). A field applies its filter to every key it gets
// without the Command key down.
#pragma once

#include "Events.h"
#include "PowerPlantTypes.h"
#include "TextEdit.h"

enum EKeyStatus : SInt16 {
  keyStatus_Input = 0,  // a character to type
  keyStatus_TEDelete,   // Backspace or forward Delete
  keyStatus_TECursor,   // an arrow key
  keyStatus_ExtraEdit,  // Home, End, Page Up, Page Down
  keyStatus_Reject,     // refused: beeps
  keyStatus_PassUp,     // for the commanders above (Return, Tab, Escape)
  keyStatus_Ignore,     // swallowed silently
};

// The field's text record, the key code (low 16 bits of the event's
// message), the character (a filter may change it) and the modifiers.
using TEKeyFilterFunc = EKeyStatus (*)(TEHandle textEdit, UInt16 keyCode, UInt16& ioCharCode, EventModifiers modifiers);

// The filters a PPob names by number.
enum : UInt8 {
  keyFilter_None = 0,
  keyFilter_Integer = 1,          // digits
  keyFilter_NegativeInteger = 2,  // digits, and a minus sign at the start
  keyFilter_AlphaNumeric = 3,     // letters and digits
  keyFilter_PrintingChar = 4,     // every printing character
};

namespace UKeyFilters {

bool IsTEDeleteKey(UInt16 charCode);
bool IsTECursorKey(UInt16 charCode);
bool IsExtraEditKey(UInt16 charCode);
// Control characters and Delete; bytes from 0x80 up print.
bool IsNonprintingChar(UInt16 charCode);
bool IsPrintingChar(UInt16 charCode);
bool IsNumberChar(UInt16 charCode);

EKeyStatus IntegerField(TEHandle textEdit, UInt16 keyCode, UInt16& ioCharCode, EventModifiers modifiers);
EKeyStatus NegativeIntegerField(TEHandle textEdit, UInt16 keyCode, UInt16& ioCharCode, EventModifiers modifiers);
EKeyStatus AlphaNumericField(TEHandle textEdit, UInt16 keyCode, UInt16& ioCharCode, EventModifiers modifiers);
EKeyStatus PrintingCharField(TEHandle textEdit, UInt16 keyCode, UInt16& ioCharCode, EventModifiers modifiers);

// The filter of a keyFilter_ number; NULL for none or an unknown number.
TEKeyFilterFunc SelectTEKeyFilter(UInt8 filterID);

}  // namespace UKeyFilters
