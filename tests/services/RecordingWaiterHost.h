#pragma once
// A start-up host for facade tests that run without Bootstrap: it keeps the waiter tags it is given.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/LoadWaiterHost.h"
#include "toolkit/ObjectExtensions.h"

namespace services::test {

class RecordingWaiterHost : public engine::Component, public QuorvinExtra::LoadWaiterHost {
 public:
  void AddLoadWaiter(const std::string& tag) override { waiters.push_back(tag); }
  void AddLoadWaiter(const std::string& tag, engine::Wait instruction) override {
    AddLoadWaiter(tag);
    QuorvinExtra::ObjectExtensions::KLOVWait(*this, std::move(instruction), [this, tag] { RemoveLoadWaiter(tag); });
  }
  void RemoveLoadWaiter(const std::string& tag) override {
    auto it = std::find(waiters.begin(), waiters.end(), tag);
    if (it != waiters.end()) waiters.erase(it);
  }
  std::vector<std::string> waiters;
};

}  // namespace services::test
