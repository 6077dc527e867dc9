// The data type the link assumes for each property code.
#include <array>

#include "ptp/PTPDatasets.h"

namespace camlink {

namespace {

// An inclusive span of property codes that share one data type; a single code has first equal to
// last.
struct TypeRange {
  UInt16 first;
  UInt16 last;
  UInt16 type;
};

// Exposure bias compensation (0x5010) is taken as UINT16, as the cameras send it.
constexpr std::array kPropertyTypes = {
    TypeRange{0xD017, 0xD01A, kPTPTypeINT8},    TypeRange{0x5001, 0x5001, kPTPTypeUINT8},
    TypeRange{0x5004, 0x5004, kPTPTypeUINT8},   TypeRange{0x5014, 0x5016, kPTPTypeUINT8},
    TypeRange{0xD001, 0xD001, kPTPTypeUINT8},   TypeRange{0xD005, 0xD008, kPTPTypeUINT8},
    TypeRange{0xD00A, 0xD011, kPTPTypeUINT8},   TypeRange{0xD013, 0xD016, kPTPTypeUINT8},
    TypeRange{0xD01F, 0xD021, kPTPTypeUINT8},   TypeRange{0xD036, 0xD036, kPTPTypeUINT8},
    TypeRange{0xD04A, 0xD04A, kPTPTypeUINT8},   TypeRange{0xD038, 0xD038, kPTPTypeINT16},
    TypeRange{0x5002, 0x5002, kPTPTypeUINT16},  TypeRange{0x5005, 0x5005, kPTPTypeUINT16},
    TypeRange{0x5007, 0x5007, kPTPTypeUINT16},  TypeRange{0x5009, 0x500C, kPTPTypeUINT16},
    TypeRange{0x500E, 0x5010, kPTPTypeUINT16},  TypeRange{0x5013, 0x5013, kPTPTypeUINT16},
    TypeRange{0x5017, 0x501A, kPTPTypeUINT16},  TypeRange{0x501C, 0x501C, kPTPTypeUINT16},
    TypeRange{0xD002, 0xD002, kPTPTypeUINT16},  TypeRange{0xD009, 0xD009, kPTPTypeUINT16},
    TypeRange{0xD012, 0xD012, kPTPTypeUINT16},  TypeRange{0xD01B, 0xD01E, kPTPTypeUINT16},
    TypeRange{0xD023, 0xD02A, kPTPTypeUINT16},  TypeRange{0xD037, 0xD037, kPTPTypeUINT16},
    TypeRange{0xD039, 0xD047, kPTPTypeUINT16},  TypeRange{0x5008, 0x5008, kPTPTypeUINT32},
    TypeRange{0x500D, 0x500D, kPTPTypeUINT32},  TypeRange{0x5012, 0x5012, kPTPTypeUINT32},
    TypeRange{0x501B, 0x501B, kPTPTypeUINT32},  TypeRange{0xD003, 0xD003, kPTPTypeUINT32},
    TypeRange{0xD02E, 0xD031, kPTPTypeUINT32},  TypeRange{0xD034, 0xD034, kPTPTypeUINT32},
    TypeRange{0xD049, 0xD049, kPTPTypeUINT32},  TypeRange{0xD033, 0xD033, kPTPTypeAUINT8},
    TypeRange{0xD02C, 0xD02D, kPTPTypeAUINT32}, TypeRange{0xD048, 0xD048, kPTPTypeAUINT32},
    TypeRange{0x5003, 0x5003, kPTPTypeSTR},     TypeRange{0x5006, 0x5006, kPTPTypeSTR},
    TypeRange{0x5011, 0x5011, kPTPTypeSTR},     TypeRange{0x501D, 0x501F, kPTPTypeSTR},
    TypeRange{0xD032, 0xD032, kPTPTypeSTR},
};

}  // namespace

// Scans the table in order; no two spans overlap, so the order of the entries never changes the
// result. Example: 0xD03C falls in 0xD039 to 0xD047 and gives UINT16, while a code in no span,
// such as 0xD022 or 0x5000, gives 0.
UInt16 SelectDataType(UInt16 code) {
  for (const TypeRange& range : kPropertyTypes)
    if (code >= range.first && code <= range.last) return range.type;
  // 0 means no data type, and every property operation in the link refuses it as a bad argument.
  return 0;
}

}  // namespace camlink
