#pragma once
// Owns the running routines of one engine and resumes them once per frame, after Update.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;
struct TimeState;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Takes the routine, runs it at once up to its first wait and returns its handle
  /// (a default handle when it finished during that first run).
  RoutineHandle Start(Component& owner, Routine routine);
  /// Stops one routine; a running routine that stops itself ends at its next wait.
  void Stop(RoutineHandle handle);
  /// Stops every routine owned by the component.
  void StopAllOwnedBy(const Component& owner);
  /// True while the routine has neither finished nor been stopped.
  bool IsRunning(RoutineHandle handle) const;
  /// Resumes every routine whose wait is over (snapshot: routines started now run their next step next frame).
  void Tick(const TimeState& time);
  /// Number of routines alive (running or waiting).
  size_t Count() const;
  /// Destroys every routine (engine shutdown).
  void Clear();

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    Ref<Component> owner;
    const Component* ownerPtr = nullptr;
    bool stopped = false;
    bool running = false;
  };
  void Resume(size_t index);
  void Compact();
  static bool Ready(const Routine::PendingWait& w, const TimeState& time);

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  bool needsCompact_ = false;
  int ticking_ = 0;
};

}  // namespace engine
