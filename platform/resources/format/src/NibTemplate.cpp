/*
 * Serializes windows, each with its controls, into a big-endian byte stream and parses it back.
 * The stream holds a 16-bit window count, then for each window its name, bounds, procID, goAway
 * flag, a pad byte, its title and a 16-bit control count, followed by its controls. encodeNib
 * throws when a count does not fit in 16 bits. decodeNib returns nullopt when the reader runs out
 * or a control's role byte is out of range.
 */
#include "platform/resources/NibTemplate.h"

#include <stdexcept>

#include "platform/ByteOrder.h"
#include "platform/resources/BigEndianAppender.h"
#include "platform/resources/RectField.h"

namespace platform::resources {
namespace {

constexpr std::size_t kMaxCount = 0xFFFF;

}  // namespace

std::vector<UInt8> encodeNib(const std::vector<NibWindow>& windows) {
  // The count is written as u16, so without this check 65,536 windows would wrap to 0.
  if (windows.size() > kMaxCount) throw std::invalid_argument("too many windows");
  BigEndianAppender out;
  out.u16(UInt16(windows.size()));
  for (const NibWindow& w : windows) {
    if (w.controls.size() > kMaxCount) throw std::invalid_argument("too many controls");
    out.pascalString(w.name);
    appendRect(out, w.bounds);
    out.u16(UInt16(w.procID));
    out.u8(w.goAway ? 1 : 0);
    // Pad byte; decodeNib skips it without checking its value.
    out.u8(0);
    out.pascalString(w.title);
    out.u16(UInt16(w.controls.size()));
    for (const NibControl& c : w.controls) {
      out.u16(UInt16(c.procID));
      appendRect(out, c.bounds);
      out.u32(c.signature);
      out.u32(UInt32(c.id));
      out.u32(UInt32(c.value));
      out.u32(UInt32(c.minimum));
      out.u32(UInt32(c.maximum));
      out.u8(c.visible ? 1 : 0);
      out.u8(c.enabled ? 1 : 0);
      // The role goes out as one byte, and decodeNib rejects any value above cancelButton.
      out.u8(UInt8(c.role));
      out.u8(0);
      out.u32(c.command);
      out.pascalString(c.title);
    }
  }
  return out.take();
}

std::optional<std::vector<NibWindow>> decodeNib(std::span<const UInt8> data) {
  BigEndianReader in(data);
  // The vector is sized from a 16-bit count, so at most 65,535 windows are allocated before any
  // window data is read.
  std::vector<NibWindow> windows(in.u16());
  for (NibWindow& w : windows) {
    w.name = in.pascalString();
    w.bounds = readRect(in);
    w.procID = in.i16();
    w.goAway = in.u8() != 0;
    in.skip(1);
    w.title = in.pascalString();
    std::size_t count = in.u16();
    // Testing in.ok() ends the loop once the data runs out, so a corrupt count does not build
    // thousands of empty controls; the check after the loop then reports the failure.
    for (std::size_t i = 0; i < count && in.ok(); ++i) {
      NibControl c;
      c.procID = in.i16();
      c.bounds = readRect(in);
      c.signature = in.u32();
      c.id = in.i32();
      c.value = in.i32();
      c.minimum = in.i32();
      c.maximum = in.i32();
      c.visible = in.u8() != 0;
      c.enabled = in.u8() != 0;
      UInt8 role = in.u8();
      // A role byte above cancelButton makes the whole decode fail rather than storing an unnamed
      // enum value.
      if (role > UInt8(NibButtonRole::cancelButton)) return std::nullopt;
      c.role = NibButtonRole(role);
      in.skip(1);
      c.command = in.u32();
      c.title = in.pascalString();
      w.controls.push_back(std::move(c));
    }
    if (!in.ok()) return std::nullopt;
  }
  // Catches failed reads that no per-window check saw, such as a window count that could not be
  // read while no window followed.
  if (!in.ok()) return std::nullopt;
  return windows;
}

}  // namespace platform::resources
