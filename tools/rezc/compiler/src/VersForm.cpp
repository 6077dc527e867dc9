// 'vers' in its classic layout:
//   0  major version, binary-coded decimal
//   1  minor version (high nibble) and bug-fix version (low nibble)
//   2  release stage: development 0x20, alpha 0x40, beta 0x60, release 0x80
//   3  pre-release build number
//   4  u16 region code
//   6  short version string, Pascal
//      long version string, Pascal
#include <array>

#include "platform/resources/BigEndianAppender.h"
#include "rezc/NamedFields.h"
#include "rezc/ResourceForms.h"

namespace rezc {
namespace {

constexpr UInt8 kStageDevelopment = 0x20;
constexpr UInt8 kStageAlpha = 0x40;
constexpr UInt8 kStageBeta = 0x60;
constexpr UInt8 kStageRelease = 0x80;

constexpr NamedValue kStages[] = {
    {"development", kStageDevelopment},
    {"alpha", kStageAlpha},
    {"beta", kStageBeta},
    {"release", kStageRelease},
};

struct VersRecord {
  UInt8 major = 0;
  UInt8 minor = 0;
  UInt8 bugFix = 0;
  UInt8 stage = kStageRelease;
  UInt8 build = 0;
  UInt16 region = 0;
  std::string shortVersion;
  std::string longVersion;
};

// major.minor[.bugfix]: major 0...99, minor and bug-fix 0...9.
void parseVersionNumber(TokenStream& in, VersRecord& r) {
  r.major = UInt8(in.integer(0, 99, "major version"));
  in.expect('.', "between major and minor version");
  r.minor = UInt8(in.integer(0, 9, "minor version"));
  r.bugFix = in.accept('.') ? UInt8(in.integer(0, 9, "bug-fix version")) : 0;
}

constexpr NamedField<VersRecord> kFields[] = {
    {"version", parseVersionNumber},
    {"stage", [](TokenStream& in, VersRecord& r) { r.stage = parseNamedValue(in, kStages, "release stage"); }},
    {"build", [](TokenStream& in, VersRecord& r) { r.build = UInt8(in.integer(0, 255, "build number")); }},
    {"region", [](TokenStream& in, VersRecord& r) { r.region = UInt16(in.integer(0, 0xFFFF, "region code")); }},
    {"shortVersion", [](TokenStream& in, VersRecord& r) { r.shortVersion = in.string("short version", 255); }},
    {"longVersion", [](TokenStream& in, VersRecord& r) { r.longVersion = in.string("long version", 255); }},
};

UInt8 binaryCodedDecimal(UInt8 value) { return UInt8((value / 10) << 4 | value % 10); }

}  // namespace

std::vector<UInt8> parseVersBody(TokenStream& in) {
  VersRecord r;
  parseNamedFields<VersRecord>(in, kFields, r, "'vers'");
  platform::resources::BigEndianAppender out;
  out.u8(binaryCodedDecimal(r.major));
  out.u8(UInt8(r.minor << 4 | r.bugFix));
  out.u8(r.stage);
  out.u8(r.build);
  out.u16(r.region);
  out.pascalString(r.shortVersion);
  out.pascalString(r.longVersion);
  return out.take();
}

}  // namespace rezc
