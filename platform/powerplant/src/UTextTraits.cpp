/*
 * Loads text-trait resources and applies them to the current port. SetPortTextTraits sets the
 * font, size, face, mode and colour, and returns the justification for the caller's own drawing.
 */
#include "UTextTraits.h"

#include "LDataStream.h"
#include "LException.h"
#include "Resources.h"

namespace UTextTraits {

TextTraitsRecord LoadTextTraits(ResIDT id) {
  TextTraitsRecord traits;
  // ID 0 or a missing resource gives a default-constructed record.
  Handle resource = id != 0 ? GetResource(ResType_TextTraits, id) : nullptr;
  if (resource == nullptr) return traits;
  LDataStream stream(resource);
  TextTraitsRecord read;
  try {
    stream >> read.size >> read.style >> read.justification >> read.mode;
    stream >> read.color.red >> read.color.green >> read.color.blue >> read.fontNumber;
    read.fontName = stream.ReadPString();
  } catch (const LException&) {
    return traits;
  }
  return read;
}

SInt16 SetPortTextTraits(const TextTraitsRecord& traits) {
  TextFont(traits.fontNumber);
  TextSize(traits.size);
  TextFace(traits.style);
  TextMode(traits.mode);
  RGBForeColor(&traits.color);
  return traits.justification;
}

SInt16 SetPortTextTraits(ResIDT id) { return SetPortTextTraits(LoadTextTraits(id)); }

}  // namespace UTextTraits
