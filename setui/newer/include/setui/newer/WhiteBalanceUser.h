// Who answers the white-balance dialog for the white-balance item of
// personal function 25 before it deletes an entry.
#pragma once

#include "MacTypes.h"

namespace setui::newer {

// Who answers for the white-balance item of personal function 25: the
// personal-function page (setui_r230), or the main dialog on its behalf
// (setui_w12).
class WhiteBalanceUser {
 public:
  // The entry 1...3 that personal function 25 selects, 0 for none.
  virtual UInt32 CheckPFn25_ForWhiteBalance() const = 0;
  // Sets that item back to its first entry in the camera; the status.
  virtual UInt32 SetPFn25_ForWhiteBalance() = 0;

 protected:
  ~WhiteBalanceUser() = default;
};

}  // namespace setui::newer
