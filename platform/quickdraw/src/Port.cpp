/*
 * Holds the state behind an opaque GrafPtr: each Port wraps a pixel buffer and an owner pointer.
 * One process-wide atomic holds the current port, which SetPort sets and every drawing call reads.
 * disposePort clears the current port when it frees that same port. A counter bumped by each
 * Canvas lets tests see that drawing happened.
 */
#include "Port.h"

#include <atomic>

#include "platform/quickdraw/Ports.h"
#include "platform/quickdraw/QuickDrawTesting.h"

namespace platform::quickdraw {
namespace {

constexpr Pattern kBlackPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// The user-interface thread owns the current port; atomic so that a test
// thread may look at it as well.
std::atomic<Port*> current{nullptr};
// Relaxed ordering suffices because only a running total is read.
std::atomic<std::uint64_t> drawings{0};

}  // namespace

// `pixels` must be non-null, since its size sets the initial visible region, which is the whole
// buffer in buffer coordinates.
Port::Port(PixelBuffer* pixels, void* owner)
    : pixels(pixels),
      owner(owner),
      visible(Box{0, 0, pixels->height(), pixels->width()}),
      pen{{0, 0}, {1, 1}, patCopy, kBlackPattern} {}

// Origin plus buffer size: origin (h 10, v 20) with a 100×50 buffer gives top 20, left 10, bottom
// 70, right 110.
Box Port::bounds() const { return {origin.v, origin.h, origin.v + pixels->height(), origin.h + pixels->width()}; }

Port* toPort(GrafPtr port) { return reinterpret_cast<Port*>(port); }
GrafPtr toGrafPtr(Port* port) { return reinterpret_cast<GrafPtr>(port); }
Port* currentPort() { return current.load(std::memory_order_relaxed); }

GrafPtr newPort(PixelBuffer* pixels, void* owner) { return toGrafPtr(new Port(pixels, owner)); }

void disposePort(GrafPtr port) {
  Port* p = toPort(port);
  Port* expected = p;
  // Clears the current port only if it is the one being freed, leaving any other current port in
  // place.
  current.compare_exchange_strong(expected, nullptr);
  delete p;
}

void* portOwner(GrafPtr port) { return port ? toPort(port)->owner : nullptr; }
PixelBuffer& portPixels(GrafPtr port) { return *toPort(port)->pixels; }

void portResized(GrafPtr port) {
  Port* p = toPort(port);
  // The visible region is reset to the whole new buffer, replacing any narrower region set
  // earlier.
  p->visible = Region(Box{0, 0, p->pixels->height(), p->pixels->width()});
}

void setPortScreenPosition(GrafPtr port, Point topLeft) { toPort(port)->screenPosition = topLeft; }
const Region& portVisibleRegion(GrafPtr port) { return toPort(port)->visible; }
void setPortVisibleRegion(GrafPtr port, const Region& visible) { toPort(port)->visible = visible; }
Point portOrigin(GrafPtr port) { return toPort(port)->origin; }

std::uint64_t drawingCount() { return drawings.load(std::memory_order_relaxed); }
void noteDrawing() { drawings.fetch_add(1, std::memory_order_relaxed); }

void resetForTests() { current.store(nullptr); }

}  // namespace platform::quickdraw

void GetPort(GrafPtr* port) {
  if (port) *port = platform::quickdraw::toGrafPtr(platform::quickdraw::currentPort());
}

// Stores the pointer as given; a null GrafPtr leaves no current port.
void SetPort(GrafPtr port) { platform::quickdraw::current.store(platform::quickdraw::toPort(port)); }
