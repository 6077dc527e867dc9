/*
 * Matches one message, or any message, runs ExecuteSelf for it, and answers whether the host
 * should still act.
 */
#include "LAttachment.h"

#include "LAttachable.h"

LAttachment::LAttachment(MessageT message, bool executeHost) : mExecuteHost(executeHost), mMessage(message) {}

// The stream record holds the message, then the execute-host flag.
LAttachment::LAttachment(LStream* stream) : mExecuteHost(true), mMessage(msg_Nothing) {
  *stream >> mMessage >> mExecuteHost;
}

LAttachment::~LAttachment() {
  if (mOwnerHost != nullptr) mOwnerHost->RemoveAttachment(this);
}

bool LAttachment::Execute(MessageT message, void* ioParam) {
  // A message this attachment does not answer never stops the host.
  if (mMessage != msg_AnyMessage && mMessage != message) return true;
  ExecuteSelf(message, ioParam);
  return mExecuteHost;
}
