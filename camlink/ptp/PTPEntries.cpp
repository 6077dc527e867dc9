/*
 * Assembles the entry-point table from each part's fill function and installs it with the USB
 * link.
 */
#include "ptp/PTPEntries.h"

namespace camlink {
namespace {

PTPEntryPoints AllEntries() {
  PTPEntryPoints entries{};
  FillSessionEntries(entries);
  FillSettingsEntries(entries);
  FillFunctionInfoEntries(entries);
  FillCustomizeEntries(entries);
  FillFileEntries(entries);
  FillCardAndShootingEntries(entries);
  return entries;
}

}  // namespace

void InstallPTPEntries() {
  // Static, so the table is built once and the installed pointer stays valid.
  static const PTPEntryPoints kEntries = AllEntries();
  InstallPTPEntryPoints(&kEntries);
  InstallPTPUSBLink();
}

}  // namespace camlink
