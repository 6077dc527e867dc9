/*
 * Converts the release-control parameters of one control code between host order and wire order by
 * looking the code up in one of two tables built at compile time, one for set and one for get. A
 * rule names an action (move nothing, copy the given bytes, copy one 32-bit word, or copy a value
 * list) and lists the multi-byte fields of the code's record by offset and width. apply copies
 * first and then converts in place only the fields that lie wholly within the bytes copied. Codes
 * at or above kFirstCodeCopiedAsItComes are copied unconverted, and the record-size queries read
 * the same tables, so a buffer check and the converter agree code by code.
 */
#include "remote/ReleaseParamConversion.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <span>

#include "ReleaseControlRecords.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

// A multi-byte field of a record, converted between host and wire order.
struct Field {
  UInt32 offset;
  // convertField treats 2 as a 16-bit field and any other width as a 32-bit one.
  UInt32 width;  // 2 or 4
};

constexpr Field shortAt(std::size_t offset) { return {UInt32(offset), 2}; }

// Shared by set code 7 and get code 10.
constexpr std::array<Field, 12> kReleaseParamsFields = {
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, SelfTimer)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, FocusPointSetting)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, ParameterSet)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, ISO)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, Av)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, Tv)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, AvOpen)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, AvMax)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, FocalLength)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, FocalLengthTele)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, FocalLengthWide)),
    shortAt(offsetof(REMOTE_RELEASE_PARAMS, FocalLengthDenominator)),
};

// sizeOfThis and version, then the eighteen 16-bit fields DispAV to ColorMatrix.
constexpr std::array<Field, 20> kExtReleaseParamFields = [] {
  std::array<Field, 20> fields{};
  fields[0] = {offsetof(EXT_RELEASE_PARAM, sizeOfThis), 4};
  fields[1] = {offsetof(EXT_RELEASE_PARAM, version), 4};
  // Assumes the eighteen shorts lie back to back from DispAV: i = 17 gives DispAV + 34, which the
  // static_assert below checks against ColorMatrix.
  for (UInt32 i = 0; i < 18; ++i) fields[2 + i] = shortAt(offsetof(EXT_RELEASE_PARAM, DispAV) + 2 * i);
  return fields;
}();
// The build fails here when the last computed offset no longer lands on ColorMatrix, for example
// after a field between them changes width.
static_assert(kExtReleaseParamFields.back().offset == offsetof(EXT_RELEASE_PARAM, ColorMatrix));

constexpr std::array<Field, 1> kTransferModeFields = {{{offsetof(REMOTE_RELEASE_TRANSFER_MODE, mode), 2}}};
constexpr std::array<Field, 5> kFiveShorts = {{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}}};
constexpr std::array<Field, 1> kFirstLong = {{{0, 4}}};
constexpr std::array<Field, 1> kFirstShort = {{{0, 2}}};
// One word treated as two 16-bit halves, each converted on its own (get code 11).
constexpr std::array<Field, 2> kTwoHalves = {{{0, 2}, {2, 2}}};

enum class Action {
  none,       // nothing is copied
  copy,       // size bytes, with the fields that lie within them converted
  word,       // one 32-bit word whatever size says, its fields converted
  valueList,  // a PARAM_VALUE_LIST
};

struct Rule {
  Action action;
  std::span<const Field> fields;
  // Only the record-size queries read this; apply never consults it.
  UInt32 recordBytes;
};

constexpr UInt32 kWordBytes = 4;
constexpr UInt32 kShortBytes = 2;
constexpr UInt32 kFiveShortsBytes = 10;
// The length of each table; ruleOf gives every code at or above it kAsItComes.
constexpr UInt32 kFirstCodeCopiedAsItComes = 30;

constexpr Rule kNothing{Action::none, {}, 0};
constexpr Rule kAsItComes{Action::copy, {}, 0};

struct CodeGroup {
  std::initializer_list<UInt32> codes;
  Rule rule;
};

// The rule of every code below kFirstCodeCopiedAsItComes; unlisted codes move
// nothing.
constexpr std::array<Rule, kFirstCodeCopiedAsItComes> makeRules(std::initializer_list<CodeGroup> groups) {
  std::array<Rule, kFirstCodeCopiedAsItComes> rules{};
  rules.fill(kNothing);
  for (const CodeGroup& group : groups) {
    // A code listed in two groups keeps the later group's rule; a code of 30 or more would index
    // past the array, which fails the constant evaluation and so the build.
    for (UInt32 code : group.codes) rules[code] = group.rule;
  }
  return rules;
}

// Code 12 moves 4 bytes even when size is 2.
constexpr auto kSetRules = makeRules({
    {{5, 6, 8, 20, 25, 29}, kAsItComes},
    {{7}, {Action::copy, kReleaseParamsFields, sizeof(REMOTE_RELEASE_PARAMS)}},
    {{9}, {Action::copy, kTransferModeFields, sizeof(REMOTE_RELEASE_TRANSFER_MODE)}},
    {{12}, {Action::word, kFirstLong, sizeof(_REMOTE_RELEASE_RESET_CONDITION)}},
    {{14, 15}, {Action::copy, kFiveShorts, kFiveShortsBytes}},
    {{18, 21, 27}, {Action::copy, kFirstLong, kWordBytes}},
    {{19}, {Action::copy, kExtReleaseParamFields, sizeof(EXT_RELEASE_PARAM)}},
});

// Code 28 reports only the list head as its record bytes; its values come on top.
constexpr auto kGetRules = makeRules({
    {{5, 6, 8, 20, 22, 23, 24}, kAsItComes},
    {{10}, {Action::copy, kReleaseParamsFields, sizeof(REMOTE_RELEASE_PARAMS)}},
    {{11}, {Action::word, kTwoHalves, kWordBytes}},
    {{13, 16, 17, 29}, {Action::word, kFirstLong, kWordBytes}},
    {{14, 15}, {Action::copy, kFiveShorts, kFiveShortsBytes}},
    {{18}, {Action::copy, kExtReleaseParamFields, sizeof(EXT_RELEASE_PARAM)}},
    {{27}, {Action::copy, kFirstShort, kShortBytes}},
    {{28}, {Action::valueList, {}, kParamValueListHeadBytes}},
});

const Rule& ruleOf(const std::array<Rule, kFirstCodeCopiedAsItComes>& rules, UInt32 code) {
  // ruleOf(kGetRules, 40) gives kAsItComes, while the unlisted ruleOf(kGetRules, 3) gives
  // kNothing.
  return code < rules.size() ? rules[code] : kAsItComes;
}

void convertField(UInt8* at, UInt32 width) {
  if (width == 2) {
    ChangeShort(at);
  } else {
    ChangeLong(at);
  }
}

// Converts the fields that lie wholly within the first `size` bytes.
void convertFields(UInt8* record, UInt32 size, std::span<const Field> fields) {
  for (const Field& field : fields) {
    // With size 6 and kFiveShorts the fields at 0, 2 and 4 are converted; those at 6 and 8 stay as
    // copied.
    if (field.offset + field.width <= size) convertField(record + field.offset, field.width);
  }
}

UInt32 valueWidth(UInt32 typeOfValue) {
  switch (typeOfValue) {
    case kParamValueSInt16:
    case kParamValueUInt16:
      return 2;
    case kParamValueSInt32:
    case kParamValueUInt32:
      return 4;
    default:
      return 0;  // byte values need no conversion
  }
}

// The head of a value list, then as many of its values as the camera claims
// and the received bytes hold.
void convertValueList(UInt8* list, UInt32 size) {
  // A list shorter than its head stays exactly as apply copied it.
  if (size < kParamValueListHeadBytes) return;
  // The head is converted first, so the count and type read below are in host order.
  ChangeLong(list + offsetof(PARAM_VALUE_LIST, numOfValues));
  ChangeLong(list + offsetof(PARAM_VALUE_LIST, typeOfValue));
  UInt32 numOfValues = 0;
  UInt32 typeOfValue = 0;
  std::memcpy(&numOfValues, list + offsetof(PARAM_VALUE_LIST, numOfValues), sizeof numOfValues);
  std::memcpy(&typeOfValue, list + offsetof(PARAM_VALUE_LIST, typeOfValue), sizeof typeOfValue);
  UInt32 width = valueWidth(typeOfValue);
  // Byte-wide and unknown value types leave the values as copied.
  if (width == 0) return;
  // With size equal to the head plus 10 and 4-byte values, held is 2; a claimed count of 5 becomes
  // 2, so no conversion reaches past size.
  UInt32 held = (size - kParamValueListHeadBytes) / width;
  UInt32 count = numOfValues < held ? numOfValues : held;
  UInt8* values = list + kParamValueListHeadBytes;
  for (UInt32 i = 0; i < count; ++i) convertField(values + i * width, width);
}

void apply(const Rule& rule, const void* pram, UInt32 size, void* setBuf) {
  // A null buffer makes the call do nothing, and no error is reported.
  if (pram == nullptr || setBuf == nullptr) return;
  auto* out = static_cast<UInt8*>(setBuf);
  switch (rule.action) {
    case Action::none:
      return;
    case Action::copy:
      // memmove allows pram and setBuf to overlap, including a conversion in place.
      if (size != 0) std::memmove(out, pram, size);
      convertFields(out, size, rule.fields);
      return;
    case Action::word:
      // Reads and writes 4 bytes whatever size says.
      std::memmove(out, pram, kWordBytes);
      convertFields(out, kWordBytes, rule.fields);
      return;
    case Action::valueList:
      if (size != 0) std::memmove(out, pram, size);
      convertValueList(out, size);
      return;
  }
}

}  // namespace

void ConvertReleaseSetParam(UInt32 code, const void* pram, UInt32 size, void* setBuf) {
  apply(ruleOf(kSetRules, code), pram, size, setBuf);
}

void ConvertReleaseGetParam(UInt32 code, const void* pram, UInt32 size, void* setBuf) {
  apply(ruleOf(kGetRules, code), pram, size, setBuf);
}

// 0 for codes copied as they come and for codes that move nothing.
UInt32 ReleaseSetParamRecordBytes(UInt32 code) { return ruleOf(kSetRules, code).recordBytes; }

UInt32 ReleaseGetParamRecordBytes(UInt32 code) { return ruleOf(kGetRules, code).recordBytes; }

}  // namespace camlink
