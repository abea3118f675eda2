#include "services/LoadWaiterHost.h"

#include "engine/core/Objects.h"

namespace QuorvinExtra {

LoadWaiterHost* LoadWaiterHost::Find() {
  // The host is a component that also implements this interface; the type search casts across to it.
  // Start-up asks a handful of times, so no cache is worth its staleness.
  return engine::FindObjectOfType<LoadWaiterHost>(true);
}

}  // namespace QuorvinExtra
