#pragma once
// One listener of a facade on an event of a backend. Replace() drops the listener added earlier to the
// same backend before adding the new one, so calling a facade's Init twice leaves exactly one listener.
// Event tokens are only unique per event: a token kept from a replaced backend must never be removed from
// its successor, where it may belong to someone else, hence the backend id.

#include <cstdint>
#include <utility>

#include "engine/core/Event.h"
#include "services/ServiceBackend.h"

namespace QuorvinExtra {

template <class... Args>
class BackendSubscription {
 public:
  /// Subscribes `listener` to `event` (an event of `backend`), removing this subscription's earlier listener
  /// when it was made on the same backend.
  void Replace(const ServiceBackend& backend, engine::Event<Args...>& event,
               typename engine::Event<Args...>::Listener listener) {
    if (backendId_ == backend.backendId()) event.Remove(token_);
    backendId_ = backend.backendId();
    token_ = event.Add(std::move(listener));
  }

 private:
  uint64_t backendId_ = 0;
  int token_ = 0;
};

}  // namespace QuorvinExtra
