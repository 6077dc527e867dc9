// A settings plug-in for the tests: reads the model descriptor through the
// driver's table and answers its model ID, so a test sees that the driver
// called it with a working table.
#include "DriverTables.h"

using namespace camlink;

#ifdef SIM_PLUGIN_EXP
extern "C" UInt32 DoCameraSettingUI(dsEXPBASEAPI_FUNCTBL* table) {
  dsMODEL_DESCRIPTOR model{};
  if (!table->getModelDescrip || table->getModelDescrip(&model) != 0) return 1;
  return model.ModelID;
}
#else
extern "C" UInt32 DoCameraSettingUI(dsbaseAPI* table, void* cameraObject) {
  dsMODEL_DESCRIPTOR model{};
  if (!table->getModelDescrip || table->getModelDescrip(cameraObject, &model) != 0) return 1;
  return model.ModelID;
}
#endif
