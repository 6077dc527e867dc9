/*
 * Checks a camera model before use and throws std::invalid_argument at the first field that breaks
 * a limit. The limits cover the model name, the wake-up answer, the image sizes and their names,
 * and the indices of the function and event maps.
 */
#include "sim/compact/CameraModel.h"

#include <stdexcept>
#include <string>

namespace sim::compact {
namespace {

void validateMap(const std::vector<SupportedEntry>& entries, std::size_t capacity, const char* what) {
  for (const SupportedEntry& entry : entries)
    if (entry.index >= capacity) throw std::invalid_argument(std::string(what) + " index beyond its map");
}

}  // namespace

void validateModel(const CameraModel& model) {
  if (model.modelName.size() > kModelNameFieldBytes) throw std::invalid_argument("model name too long");
  // wakeUp counts any answer but 'C' as awake, so only the two awake answers are allowed here.
  if (model.wakeUpAnswer != kWakeUpNegotiate && model.wakeUpAnswer != kWakeUpAwake)
    throw std::invalid_argument("wake-up answer must be 'A' or 'C'");
  if (model.imageSizes.size() > kImageSizeCapacity) throw std::invalid_argument("too many image sizes");
  for (const ImageSize& size : model.imageSizes)
    if (size.name.size() > kImageSizeNameMaxChars) throw std::invalid_argument("image size name too long");
  validateMap(model.functions, kFunctionMapCapacity, "function");
  validateMap(model.events, kEventMapCapacity, "event");
}

}  // namespace sim::compact
