// The bodies of resource declarations. Types with a form of their own have a
// readable syntax in their classic byte layout; every other type is written
// with the generic fields (GenericFields.h). Adding a form is one parser and
// one line in the table of ResourceForms.cpp.
#pragma once

#include <vector>

#include "MacTypes.h"
#include "rezc/TokenStream.h"

namespace rezc {

// Reads a body up to (not including) its closing '}' and returns its bytes.
using BodyParser = std::vector<UInt8> (*)(TokenStream& in);

BodyParser bodyParserFor(ResType type);

// 'STR#': strings, each ended by ';'.
std::vector<UInt8> parseStringListBody(TokenStream& in);
// 'STR ': one string.
std::vector<UInt8> parseStringBody(TokenStream& in);
// 'vers': named fields (VersForm.cpp).
std::vector<UInt8> parseVersBody(TokenStream& in);
// 'itl0': named fields (Itl0Form.cpp).
std::vector<UInt8> parseItl0Body(TokenStream& in);
// 'MENU': statements (MenuForm.cpp).
std::vector<UInt8> parseMenuBody(TokenStream& in);
// 'CNTL': named fields (ControlForm.cpp).
std::vector<UInt8> parseControlBody(TokenStream& in);
// 'cicn', 'iclR', 'icsR': colours and rows (IconForm.cpp).
std::vector<UInt8> parseIconBody(TokenStream& in);
// 'DLOG', 'ALRT', 'DITL' (DialogForms.cpp).
std::vector<UInt8> parseDialogBody(TokenStream& in);
std::vector<UInt8> parseAlertBody(TokenStream& in);
std::vector<UInt8> parseItemListBody(TokenStream& in);
// 'TABP', 'tab#', 'CRTR' (TabForms.cpp).
std::vector<UInt8> parseTabPanelBody(TokenStream& in);
std::vector<UInt8> parseTabListBody(TokenStream& in);
std::vector<UInt8> parseCreatorBody(TokenStream& in);
// 'nib ': windows and their controls (NibForm.cpp).
std::vector<UInt8> parseNibBody(TokenStream& in);

// A rectangle written {top, left, bottom, right}.
Rect parseRect(TokenStream& in);

}  // namespace rezc
