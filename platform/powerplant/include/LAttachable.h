// An object that attachments can be added to; it owns them.
#pragma once

#include <vector>

#include "PowerPlantTypes.h"

class LAttachment;

class LAttachable {
 public:
  LAttachable() = default;
  LAttachable(const LAttachable&) = delete;
  LAttachable& operator=(const LAttachable&) = delete;
  virtual ~LAttachable();

  void AddAttachment(LAttachment* attachment);
  // Takes it out without deleting it.
  void RemoveAttachment(LAttachment* attachment);
  const std::vector<LAttachment*>& GetAttachments() const { return mAttachments; }

  // Runs every attachment for `message`; answers false when one of them
  // asks the host not to do its own handling.
  bool ExecuteAttachments(MessageT message, void* ioParam);

 private:
  std::vector<LAttachment*> mAttachments;
};
