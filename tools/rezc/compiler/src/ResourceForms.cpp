/*
 * Maps a four-character resource type to the function that parses its body. bodyParserFor scans
 * kForms in order and returns the first matching parser, and falls back to parseGenericBody for
 * any type the table does not list.
 */
#include "rezc/ResourceForms.h"

#include "rezc/GenericFields.h"

namespace rezc {
namespace {

struct Form {
  ResType type;
  BodyParser parse;
};

// Several types can share one parser; 'cicn', 'iclR' and 'icsR' all use parseIconBody. If a type
// appeared twice, only its first entry would ever be used, because the lookup stops at the first
// match.
constexpr Form kForms[] = {
    {FOUR_CHAR_CODE("STR#"), parseStringListBody}, {FOUR_CHAR_CODE("STR "), parseStringBody},
    {FOUR_CHAR_CODE("vers"), parseVersBody},       {FOUR_CHAR_CODE("itl0"), parseItl0Body},
    {FOUR_CHAR_CODE("MENU"), parseMenuBody},       {FOUR_CHAR_CODE("CNTL"), parseControlBody},
    {FOUR_CHAR_CODE("cicn"), parseIconBody},       {FOUR_CHAR_CODE("iclR"), parseIconBody},
    {FOUR_CHAR_CODE("icsR"), parseIconBody},
    {FOUR_CHAR_CODE("DLOG"), parseDialogBody},     {FOUR_CHAR_CODE("ALRT"), parseAlertBody},
    {FOUR_CHAR_CODE("DITL"), parseItemListBody},   {FOUR_CHAR_CODE("TABP"), parseTabPanelBody},
    {FOUR_CHAR_CODE("tab#"), parseTabListBody},    {FOUR_CHAR_CODE("CRTR"), parseCreatorBody},
    {FOUR_CHAR_CODE("nib "), parseNibBody},
};

}  // namespace

BodyParser bodyParserFor(ResType type) {
  for (const Form& form : kForms) {
    if (form.type == type) return form.parse;
  }
  return parseGenericBody;
}

}  // namespace rezc
