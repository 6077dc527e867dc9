#include "setui/newer/PFnSetting.h"

namespace setui {

PFnDriver PFnDriver::Of(const DriverSlots& slots) {
  return {
      [slots](UInt32* size) { return slots.GetPersonalFunctionExSize(size); },
      [slots](UInt32 size, void* block) { return slots.GetPersonalFunctionEx(size, block); },
      [slots](UInt32 size, void* block) { return slots.SetPersonalFunctionEx(size, block); },
  };
}

PFnSetting::PFnSetting(PFnDriver driver, PFnModel model, std::function<void()> reportInvalid)
    : mDriver(std::move(driver)),
      mFileHeader(model == PFnModel::kW12 ? kPFnFileW12 : kPFnFileR230),
      mConversion(model, std::move(reportInvalid)) {
  UInt32 size = 0;
  mSizeStatus = mDriver.getSize(&size);
  // No block of 32 items can be larger; a larger size is the camera's fault.
  if (mSizeStatus == 0 && size > kPFnMaxBlockBytes) mSizeStatus = kPFnInvalidCameraData;
  if (mSizeStatus == 0) mBuffer.assign(size, 0);
}

UInt32 PFnSetting::GetPersonalFunction(PFnUITable& table) {
  if (mSizeStatus != 0) return mSizeStatus;
  if (UInt32 status = mDriver.get(static_cast<UInt32>(mBuffer.size()), mBuffer.data())) return status;
  std::optional<PFnLayout> layout = WalkPFnItems(mBuffer, std::endian::native);
  UInt32 result = layout ? mConversion.ToUI(mBuffer, *layout, table) : kPFnInvalidValue;
  if (result != kPFnInvalidValue) return result;
  mConversion.ReportInvalid();
  return kPFnInvalidCameraData;
}

UInt32 PFnSetting::SetPersonalFunction(const PFnUITable& table) {
  if (mSizeStatus != 0) return mSizeStatus;
  if (!mConversion.HasCopies()) return kPFnInvalidCameraData;
  if (UInt32 result = mConversion.FromUI(table, mBuffer)) {
    return result == kPFnInvalidValue ? kPFnInvalidCameraData : result;
  }
  return mDriver.set(static_cast<UInt32>(mBuffer.size()), mBuffer.data());
}

UInt32 PFnSetting::ReadPFDFile(const FSSpec& file, PFnUITable& table) {
  PFnFileBlock read;
  if (UInt32 result = ReadPFnFile(file, mFileHeader, PFnValueWidths::kAllU16, &read)) return result;
  // The copies go back into the camera's block: the file's items must have
  // the lengths of the camera's.
  if (!mConversion.HasCopies()) return kPFnFileInvalid;
  const PFnLayout copies = mConversion.CopiesLayout();
  for (std::size_t n = 0; n < kPFnItems; ++n) {
    if (read.layout[n].length != copies[n].length) return kPFnFileInvalid;
  }
  if (!PFnItemsInPlace(read.block, read.layout)) return kPFnFileInvalid;
  // A value outside the rules does not refuse the file.
  mConversion.ToUI(read.block, read.layout, table);
  return kPFnFileOK;
}

UInt32 PFnSetting::WritePFDFile(const FSSpec& file, const PFnUITable& table) {
  if (!mConversion.HasCopies()) return kPFnFileInvalid;
  // setui_w12's pass stops at a value outside the rules: no file is written
  // with the items it did not reach.
  if (mConversion.FromUI(table, mBuffer) == kPFnInvalidValue) return kPFnFileInvalid;
  return WritePFnFile(file, mFileHeader, PFnValueWidths::kAllU16, mBuffer, mConversion.CopiesLayout(), 0, 0);
}

}  // namespace setui
