// The personal-function data of the newer plug-ins' personal-function page
// (setui_w12, setui_r230): the camera's block in a transfer buffer of the
// size the driver reports, read and written whole through the driver's
// table, converted to and from the page's UI records, and kept in
// personal-function files.
#pragma once

#include <functional>
#include <vector>

#include "Files.h"
#include "setui/common/DriverSlots.h"
#include "setui/common/PersonalFunctionFile.h"
#include "setui/newer/PFnConversion.h"

namespace setui {

// The three driver operations, with a NULL slot answering status 7.
struct PFnDriver {
  std::function<UInt32(UInt32* size)> getSize;
  std::function<UInt32(UInt32 size, void* block)> get;
  std::function<UInt32(UInt32 size, void* block)> set;

  static PFnDriver Of(const DriverSlots& slots);
};

class PFnSetting {
 public:
  // Asks the driver for the block's size and makes the transfer buffer.
  // `reportInvalid`: setui_r230's alert, at most once per object.
  PFnSetting(PFnDriver driver, PFnModel model, std::function<void()> reportInvalid = {});

  // Camera to UI: 0; the driver's status (nothing converted); the size
  // query's status when it failed; kPFnInvalidCameraData when the block's
  // items do not lie within it (setui_r230: reported) or a value is outside
  // the rules (setui_w12: the functions from the faulty one on keep their UI
  // values; setui_r230: reported, fallbacks shown).
  UInt32 GetPersonalFunction(PFnUITable& table);
  // UI to camera: 0, the driver's status, the size query's status, or
  // (setui_w12) kPFnInvalidCameraData for a value outside the rules, with
  // nothing sent. Needs a camera read before it (else kPFnInvalidCameraData).
  UInt32 SetPersonalFunction(const PFnUITable& table);

  // Loads a file's items into the copies and the UI table: 0, or 96/100
  // with table and copies unchanged. A file whose items are not laid out
  // as the camera's, name other functions than their positions (or read
  // before the camera) is refused with 96. The transfer buffer does not
  // change.
  UInt32 ReadPFDFile(const FSSpec& file, PFnUITable& table);
  // Converts the UI into the transfer buffer and writes the file: 0, 100,
  // or 96 before any camera read and (setui_w12) after a pass that stopped
  // at a value outside the rules, with no file written. Values are written
  // as u16 whatever their type.
  UInt32 WritePFDFile(const FSSpec& file, const PFnUITable& table);

  // What was last read from the camera or produced from the UI.
  const std::vector<UInt8>& TransferBuffer() const { return mBuffer; }

 private:
  PFnDriver mDriver;
  PFnFileHeader mFileHeader;
  UInt32 mSizeStatus = 0;
  std::vector<UInt8> mBuffer;
  PFnConversion mConversion;
};

}  // namespace setui
