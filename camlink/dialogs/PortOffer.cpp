/*
 * Holds the host's FireWire offer test in an atomic pointer; FireWireOffered calls it, or offers
 * every camera when none is set.
 */
#include "dialogs/PortOffer.h"

#include <atomic>

namespace camlink {
namespace {

std::atomic<FireWireOfferProc> gFireWireOffer{nullptr};

}  // namespace

void SetFireWireOfferProc(FireWireOfferProc proc) { gFireWireOffer = proc; }

Boolean FireWireOffered(const dsPORTDescrip& port) {
  FireWireOfferProc proc = gFireWireOffer;
  return proc ? proc(&port) : Boolean(true);
}

}  // namespace camlink
