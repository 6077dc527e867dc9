// Reading objects: whole, thumbnails, partial reads and the vendor's parts
// (file header, the thumbnail inside a movie or raw file).
//
// For partial reads an object's bytes are followed by its thumbnail: the
// thumbnail part of a movie or raw file lies at the object's size.
#include <algorithm>

#include "Operations.h"

namespace sim::ptp {
namespace {

struct Part {
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
};

// A JPEG's header: its bytes before the first start-of-scan marker.
std::uint32_t headerSize(const Bytes& data) {
  for (std::size_t i = 0; i + 1 < data.size(); ++i) {
    if (data[i] == 0xFF && data[i + 1] == 0xDA) return std::uint32_t(i);
  }
  return std::uint32_t(data.size());
}

std::optional<Part> partOf(const ObjectRecord& object, std::uint32_t kind, std::uint16_t& failure) {
  std::uint32_t size = std::uint32_t(object.dataSize());
  switch (kind) {
    case kPartWhole:
      return Part{size, 0};
    case kPartHeader:
      return Part{headerSize(*object.bytes()), 0};
    case kPartMovieThumbnail:
    case kPartRawThumbnail: {
      std::uint16_t format = kind == kPartMovieThumbnail ? kFormatAvi : kFormatRaw;
      if (object.format != format || object.thumbnail->empty()) {
        failure = kRspNoThumbnail;
        return std::nullopt;
      }
      return Part{std::uint32_t(object.thumbnail->size()), size};
    }
    default:
      failure = kRspInvalidParameter;
      return std::nullopt;
  }
}

// Up to `length` bytes at `offset` of the object followed by its thumbnail.
// The bytes [offset, end) of `bytes`, viewed where they lie (an object's
// bytes never change in place).
platform::usb::InBytes viewOf(const std::shared_ptr<const Bytes>& bytes, std::uint64_t offset, std::uint64_t end) {
  return {bytes, std::span(*bytes).subspan(std::size_t(offset), std::size_t(end - offset))};
}

platform::usb::InBytes readStream(const ObjectRecord& object, std::uint64_t offset, std::uint64_t length) {
  const Bytes& data = *object.bytes();
  const Bytes& thumb = *object.thumbnail;
  std::uint64_t end = std::min<std::uint64_t>(data.size() + thumb.size(), offset + length);
  if (offset >= end) return {};
  if (end <= data.size()) return viewOf(object.data, offset, end);
  if (offset >= data.size()) return viewOf(object.thumbnail, offset - data.size(), end - data.size());
  Bytes out;
  out.reserve(std::size_t(end - offset));
  auto copyPart = [&](const Bytes& part, std::uint64_t partStart) {
    std::uint64_t from = std::clamp<std::uint64_t>(offset, partStart, partStart + part.size());
    std::uint64_t to = std::clamp<std::uint64_t>(end, partStart, partStart + part.size());
    out.insert(out.end(), part.begin() + std::ptrdiff_t(from - partStart),
               part.begin() + std::ptrdiff_t(to - partStart));
  };
  copyPart(data, 0);
  copyPart(thumb, data.size());
  return out;
}

Answer getObject(OperationContext& c) {
  const ObjectRecord* object = c.state.store.find(c.command.param(0));
  if (!object) return Answer::failed(kRspInvalidObjectHandle);
  return Answer::withData(viewOf(object->bytes(), 0, object->dataSize()));
}

Answer getThumb(OperationContext& c) {
  const ObjectRecord* object = c.state.store.find(c.command.param(0));
  if (!object) return Answer::failed(kRspInvalidObjectHandle);
  if (object->thumbnail->empty()) return Answer::failed(kRspNoThumbnail);
  return Answer::withData(viewOf(object->thumbnail, 0, object->thumbnail->size()));
}

Answer getPartialObject(OperationContext& c) {
  const ObjectRecord* object = c.state.store.find(c.command.param(0));
  if (!object) return Answer::failed(kRspInvalidObjectHandle);
  std::uint64_t offset = c.command.param(1);
  std::uint64_t end = std::min<std::uint64_t>(object->dataSize(), offset + c.command.param(2));
  platform::usb::InBytes data = viewOf(object->bytes(), std::min<std::uint64_t>(offset, end), end);
  std::uint32_t count = std::uint32_t(data.size());
  return Answer::withData(std::move(data), {count});
}

Answer getPartialObjectInfo(OperationContext& c) {
  const ObjectRecord* object = c.state.store.find(c.command.param(0));
  if (!object) return Answer::failed(kRspInvalidObjectHandle);
  std::uint16_t failure = 0;
  std::optional<Part> part = partOf(*object, c.command.param(1), failure);
  if (!part) return Answer::failed(failure);
  return Answer{kRspOk, {part->size, part->offset}, std::nullopt};
}

// (handle, offset, size, option): the bytes there; the first response
// parameter counts them.
Answer getPartialObjectEx(OperationContext& c) {
  const ObjectRecord* object = c.state.store.find(c.command.param(0));
  if (!object) return Answer::failed(kRspInvalidObjectHandle);
  platform::usb::InBytes data = readStream(*object, c.command.param(1), c.command.param(2));
  std::uint32_t count = std::uint32_t(data.size());
  return Answer::withData(std::move(data), {count});
}

constexpr OperationEntry kReadOperations[] = {
    {kOpGetObject, DataPhase::in, true, getObject},
    {kOpGetThumb, DataPhase::in, true, getThumb},
    {kOpGetPartialObject, DataPhase::in, true, getPartialObject},
    {kOpGetPartialObjectInfo, DataPhase::none, true, getPartialObjectInfo},
    {kOpGetPartialObjectEx, DataPhase::in, true, getPartialObjectEx},
};

}  // namespace

std::span<const OperationEntry> readOperations() { return kReadOperations; }

}  // namespace sim::ptp
