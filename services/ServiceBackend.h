#pragma once
// Base of every platform service backend (the desktop ones in backends/, and the fakes tests install).
// Each instance gets a process-wide unique id, so a facade can tell "the backend I subscribed to" from a
// newer one that replaced it.

#include <cstdint>
#include <memory>
#include <utility>

namespace QuorvinExtra {

class ServiceBackend {
 public:
  ServiceBackend(const ServiceBackend&) = delete;
  ServiceBackend& operator=(const ServiceBackend&) = delete;
  virtual ~ServiceBackend() = default;

  /// Unique for the life of the process (never reused, unlike an address).
  uint64_t backendId() const { return backendId_; }

 protected:
  ServiceBackend();

  /// Wraps a delayed report so it does nothing once this backend is gone (replaced while it was pending).
  template <class Fn>
  auto WhileAlive(Fn fn) const {
    return [life = std::weak_ptr<const int>(life_), fn = std::move(fn)](auto&&... args) mutable {
      if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  uint64_t backendId_;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace QuorvinExtra
