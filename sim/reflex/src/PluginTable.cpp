/*
 * Uses one slot list to build both a table of names and a clearing step, so a test can hide driver
 * slots from the settings plug-ins. pluginTable copies a driver's function table and sets each
 * slot whose name is in the hidden set to null. isPluginSlot lets hideSlots reject names outside
 * the list before any is stored.
 */
#include "PluginTable.h"

#include <algorithm>
#include <iterator>

namespace sim::reflex {

namespace {

// The slots the settings plug-ins call; both tables name them alike.
#define SIM_PLUGIN_SLOTS(X)                                                                                      \
  X(getModelDescrip)                                                                                             \
  X(getVols)                                                                                                     \
  X(readSetting) X(writeSetting) X(formatVol) X(setDevelopParamSetting) X(getDevelopParamSetting)                \
      X(setGammaLookupTable) X(getGammaLookupTable) X(setWhiteBalanceParameters) X(getWhiteBalanceParameters)    \
          X(setPersonalFunctionSetting) X(getPersonalFunctionSetting) X(cameraIdle) X(getPersonalFunctionExSize) \
              X(getPersonalFunctionEx) X(setPersonalFunctionEx) X(setUserColorMatrix) X(getUserColorMatrix)      \
                  X(setJpegQuality) X(getJpegQuality)

#define SIM_SLOT_NAME(field) #field,
// Stringized names of every listed slot, in list order, for the linear lookup in isPluginSlot.
constexpr const char* kPluginSlots[] = {SIM_PLUGIN_SLOTS(SIM_SLOT_NAME)};

// Shared by both overloads, so each listed slot must be a field of both table types or this fails
// to compile; hidden names that are not in the list are ignored here.
template <typename Table>
Table withoutHidden(const Table& own, const std::set<std::string>& hidden) {
  Table table = own;
#define SIM_CLEAR_SLOT(field) \
  if (hidden.count(#field)) table.field = nullptr;
  SIM_PLUGIN_SLOTS(SIM_CLEAR_SLOT)
#undef SIM_CLEAR_SLOT
  return table;
}

}  // namespace

bool isPluginSlot(const std::string& op) {
  return std::any_of(std::begin(kPluginSlots), std::end(kPluginSlots), [&](const char* name) { return op == name; });
}

camlink::dsbaseAPI pluginTable(const camlink::dsbaseAPI& own, const std::set<std::string>& hidden) {
  return withoutHidden(own, hidden);
}

camlink::dsEXPBASEAPI_FUNCTBL pluginTable(const camlink::dsEXPBASEAPI_FUNCTBL& own,
                                          const std::set<std::string>& hidden) {
  return withoutHidden(own, hidden);
}

}  // namespace sim::reflex
