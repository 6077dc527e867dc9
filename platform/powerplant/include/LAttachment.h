// An attachment: behaviour added to a pane (or any attachable) from outside,
// run when the host executes the attachment's message.
#pragma once

#include "LStream.h"
#include "LStreamable.h"
#include "PowerPlantTypes.h"

class LAttachable;

// The messages hosts execute: before drawing (parameter: the frame, a Rect*
// in port coordinates) and before handling a click (the SMouseDownEvent*).
constexpr MessageT msg_DrawOrPrint = FOUR_CHAR_CODE("draw");
constexpr MessageT msg_Click = FOUR_CHAR_CODE("clik");
constexpr MessageT msg_AnyMessage = FOUR_CHAR_CODE("****");

class LAttachment : public LStreamable {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("atch");

  LAttachment(MessageT message, bool executeHost);
  // message s32, executeHost u8.
  explicit LAttachment(LStream* stream);
  ~LAttachment() override;

  MessageT GetMessage() const { return mMessage; }
  LAttachable* GetOwnerHost() const { return mOwnerHost; }
  void SetOwnerHost(LAttachable* host) { mOwnerHost = host; }

  // Runs ExecuteSelf for its message; answers whether the host should go on
  // with its own handling.
  bool Execute(MessageT message, void* ioParam);

 protected:
  virtual void ExecuteSelf(MessageT message, void* ioParam) = 0;

  bool mExecuteHost;

 private:
  MessageT mMessage;
  LAttachable* mOwnerHost = nullptr;
};
