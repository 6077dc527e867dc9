// Numbers as Pascal-string text.
#pragma once

#include "MacTypes.h"

// Decimal, with '-' for a negative number.
void NumToString(long theNum, Str255 theString);
// A leading '-' negates and a leading '+' is skipped; every other character
// counts as the digit (c - '0'), so text that is not a decimal number gives an
// unspecified value, never an error. Arithmetic wraps instead of overflowing.
// A null string gives 0.
void StringToNum(ConstStr255Param theString, long* theNum);
