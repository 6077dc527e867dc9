/*
 * Holds and owns a host's attachments. An attachment belongs to at most one host: adding it to a
 * host takes it away from its previous one. ExecuteAttachments runs every attachment and tells
 * whether the host should act too.
 */
#include "LAttachable.h"

#include <algorithm>

#include "LAttachment.h"

LAttachable::~LAttachable() {
  std::vector<LAttachment*> owned;
  // The list is emptied first, so a RemoveAttachment reached while deleting finds nothing to
  // erase.
  owned.swap(mAttachments);
  for (LAttachment* attachment : owned) {
    // The owner is cleared before delete, so the attachment's destructor does not call back into
    // this host.
    attachment->SetOwnerHost(nullptr);
    delete attachment;
  }
}

void LAttachable::AddAttachment(LAttachment* attachment) {
  if (attachment == nullptr) return;
  if (LAttachable* previous = attachment->GetOwnerHost()) previous->RemoveAttachment(attachment);
  mAttachments.push_back(attachment);
  attachment->SetOwnerHost(this);
}

void LAttachable::RemoveAttachment(LAttachment* attachment) {
  auto found = std::find(mAttachments.begin(), mAttachments.end(), attachment);
  if (found == mAttachments.end()) return;
  mAttachments.erase(found);
  attachment->SetOwnerHost(nullptr);
}

bool LAttachable::ExecuteAttachments(MessageT message, void* ioParam) {
  bool executeHost = true;
  // This loops over a copy, so an attachment may remove itself while it runs. Every attachment
  // runs, and a single refusal stops the host.
  for (LAttachment* attachment : std::vector<LAttachment*>(mAttachments)) {
    if (!attachment->Execute(message, ioParam)) executeHost = false;
  }
  return executeHost;
}
