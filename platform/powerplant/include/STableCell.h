// A cell of a table: row and column, both from 1 (0: no cell).
#pragma once

#include "MacTypes.h"

typedef UInt32 TableIndexT;

struct STableCell {
  TableIndexT row = 0;
  TableIndexT col = 0;

  bool IsNullCell() const { return row == 0 || col == 0; }
  bool operator==(const STableCell& other) const = default;
};
