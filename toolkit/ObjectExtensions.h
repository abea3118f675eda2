#pragma once
// Conveniences over scene objects: component lookup by direction, clearing children, delayed and
// repeated calls run as routines owned by a component, and object paths.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"

namespace QuorvinExtra {

class ObjectExtensions {
 public:
  /// Where AutoGet looks.
  enum class GetDir { Self = 0, Child = 1, Parent = 2 };

  /// Fills `target` with the first T on the object (Self), on it or below (Child) or on it or above (Parent).
  template <class T>
  static void AutoGet(const engine::GameObject& go, T*& target, GetDir dir = GetDir::Self,
                      bool includeInactive = false) {
    switch (dir) {
      case GetDir::Self: target = go.GetComponent<T>(); break;
      case GetDir::Child: target = go.GetComponentInChildren<T>(includeInactive); break;
      case GetDir::Parent: target = go.GetComponentInParent<T>(includeInactive); break;
    }
  }
  /// Every T in the given direction.
  template <class T>
  static std::vector<T*> AutoGetAll(const engine::GameObject& go, GetDir dir = GetDir::Self,
                                    bool includeInactive = false) {
    switch (dir) {
      case GetDir::Self: return go.GetComponents<T>();
      case GetDir::Child: return go.GetComponentsInChildren<T>(includeInactive);
      case GetDir::Parent: return go.GetComponentsInParent<T>(includeInactive);
    }
    return {};
  }

  /// Destroys the children of `t` that `pred` accepts (all without one), last to first: at once when
  /// `immediate`, otherwise at the end of the frame. `asset` is accepted for symmetry; nothing here is an asset.
  static void ClearChildren(engine::Transform& t, bool immediate = false, bool asset = false,
                            const std::function<bool(engine::Transform&)>& pred = {});

  /// On `c`: waits `time` seconds (real time when `realtime`; 0 waits for the next frame), then calls
  /// `onComplete`. Stops with the component's object or its routines.
  static engine::RoutineHandle KLOVWait(engine::Component& c, float time, bool realtime,
                                        std::function<void()> onComplete);
  /// On `c`: waits for the instruction, then calls `onComplete`.
  static engine::RoutineHandle KLOVWait(engine::Component& c, engine::Wait instruction,
                                        std::function<void()> onComplete);
  /// On `c`: calls `call(t)` once per frame with the elapsed time t from 0 (the frame it starts in),
  /// adding each frame's duration but never reaching `time`; ends when t reaches `time`.
  static engine::RoutineHandle KLOVRepeatCall(engine::Component& c, std::function<void(float)> call, float time,
                                              bool realtime = false);
  /// The same repeated call as a routine, for a routine that waits for its end (`co_await`).
  static engine::Routine KLOVRepeatCallRoutine(std::function<void(float)> call, float time, bool realtime = false);

  /// Keeps a UI graphic's colour and replaces its alpha.
  static void SetAlpha(engine::Graphic& graphic, float alpha) { graphic.color.a = alpha; }

  /// Names from `root` (excluded unless includeRoot) down to `target`, joined by "/"; none when either
  /// is missing or target is not below root.
  static std::optional<std::string> GetPathFrom(const engine::Transform* target, const engine::Transform* root,
                                                bool includeRoot = false);
};

}  // namespace QuorvinExtra
