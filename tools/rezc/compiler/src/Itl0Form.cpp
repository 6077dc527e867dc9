// 'itl0' as named fields of platform::resources::Itl0Record; the layout and
// the defaults of the fields left out are the record's.
#include "platform/resources/Itl0Record.h"
#include "rezc/NamedFields.h"
#include "rezc/ResourceForms.h"

namespace rezc {
namespace {

namespace res = platform::resources;
using res::Itl0Record;

// A date order is exactly one name; parseNamedValue also accepts a bare number 0 to 255.
constexpr NamedValue kDateOrders[] = {
    {"mdy", res::kDateOrderMonthDayYear}, {"dmy", res::kDateOrderDayMonthYear}, {"ymd", res::kDateOrderYearMonthDay},
    {"myd", res::kDateOrderMonthYearDay}, {"dym", res::kDateOrderDayYearMonth}, {"ydm", res::kDateOrderYearDayMonth},
};
// The flag tables are read by parseFlags: comma-separated names are OR'd together, so
// "dayLeadingZero, century" sets both values, and a bare number is taken as the raw byte.
constexpr NamedValue kShortDateFlags[] = {
    {"dayLeadingZero", res::kShortDateDayLeadingZero},
    {"monthLeadingZero", res::kShortDateMonthLeadingZero},
    {"century", res::kShortDateCentury},
};
// A single choice like the date orders, not combinable flags.
constexpr NamedValue kTimeCycles[] = {
    {"cycle24", res::kTimeCycle24},
    {"cycleZero", res::kTimeCycleZero},
    {"cycle12", res::kTimeCycle12},
};
constexpr NamedValue kTimeFlags[] = {
    {"secondLeadingZero", res::kTimeSecondLeadingZero},
    {"minuteLeadingZero", res::kTimeMinuteLeadingZero},
    {"hourLeadingZero", res::kTimeHourLeadingZero},
};
constexpr NamedValue kCurrencyFlags[] = {
    {"symbolLeads", res::kCurrencySymbolLeads},
    {"minusSign", res::kCurrencyMinusSign},
    {"trailingZero", res::kCurrencyTrailingZero},
    {"leadingZero", res::kCurrencyLeadingZero},
};
// "true" gives kMetricSystem and "false" gives 0; a number 0 to 255 is still accepted.
constexpr NamedValue kMetric[] = {{"true", res::kMetricSystem}, {"false", 0}};

// Each entry pairs the name written in the source with a lambda that parses that field's value
// straight into the record. Character fields take a one-character string. Padded fields are
// zero-filled and may not be longer than their array.
constexpr NamedField<Itl0Record> kItl0Fields[] = {
    {"decimalPoint", [](TokenStream& in, Itl0Record& r) { r.decimalPoint = parseCharacter(in, "decimal point"); }},
    {"thousandsSeparator",
     [](TokenStream& in, Itl0Record& r) { r.thousandsSeparator = parseCharacter(in, "thousands separator"); }},
    {"listSeparator", [](TokenStream& in, Itl0Record& r) { r.listSeparator = parseCharacter(in, "list separator"); }},
    {"currencySymbol",
     [](TokenStream& in, Itl0Record& r) { parsePaddedChars(in, r.currencySymbol, "currency symbol"); }},
    {"currencyFormat",
     [](TokenStream& in, Itl0Record& r) { r.currencyFormat = parseFlags(in, kCurrencyFlags, "currency format"); }},
    {"dateOrder", [](TokenStream& in, Itl0Record& r) { r.dateOrder = parseNamedValue(in, kDateOrders, "date order"); }},
    {"shortDateFormat",
     [](TokenStream& in, Itl0Record& r) { r.shortDateFormat = parseFlags(in, kShortDateFlags, "short date format"); }},
    {"dateSeparator", [](TokenStream& in, Itl0Record& r) { r.dateSeparator = parseCharacter(in, "date separator"); }},
    {"timeCycle", [](TokenStream& in, Itl0Record& r) { r.timeCycle = parseNamedValue(in, kTimeCycles, "time cycle"); }},
    {"timeFormat", [](TokenStream& in, Itl0Record& r) { r.timeFormat = parseFlags(in, kTimeFlags, "time format"); }},
    {"morning", [](TokenStream& in, Itl0Record& r) { parsePaddedChars(in, r.morning, "morning string"); }},
    {"evening", [](TokenStream& in, Itl0Record& r) { parsePaddedChars(in, r.evening, "evening string"); }},
    {"timeSeparator", [](TokenStream& in, Itl0Record& r) { r.timeSeparator = parseCharacter(in, "time separator"); }},
    {"timeSuffix", [](TokenStream& in, Itl0Record& r) { parsePaddedChars(in, r.timeSuffix, "24-hour suffix"); }},
    {"metricSystem",
     [](TokenStream& in, Itl0Record& r) { r.metricSystem = parseNamedValue(in, kMetric, "metric system"); }},
    {"version", [](TokenStream& in, Itl0Record& r) { r.version = UInt16(in.integer(0, 0xFFFF, "version")); }},
};

}  // namespace

// Reads every named field into one record, then encodes it.
std::vector<UInt8> parseItl0Body(TokenStream& in) {
  Itl0Record r;
  // The form's name only appears in error messages.
  parseNamedFields<Itl0Record>(in, kItl0Fields, r, "'itl0'");
  // The encoder's result is copied into a byte vector through its iterator range.
  auto bytes = res::encodeItl0(r);
  return {bytes.begin(), bytes.end()};
}

}  // namespace rezc
