/*
 * Builds a CameraModel from USB IDs and a name, which serves as both product and model name; other
 * fields keep their defaults.
 */
#include "sim/compact/CatalogueModel.h"

namespace sim::compact {

CameraModel catalogueModel(std::uint16_t vendorId, std::uint16_t productId, const std::string& name) {
  CameraModel model;
  model.vendorId = vendorId;
  model.productId = productId;
  model.productName = name;
  model.manufacturer = kMakerName;
  model.modelName = name;
  return model;
}

}  // namespace sim::compact
