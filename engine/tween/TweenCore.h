#pragma once
// The state of one tween or sequence in the manager's pool. Internal to the tween module: game code holds
// Tween / Sequence handles and never sees this. Fields read on every update come first.

#include <cstdint>
#include <functional>
#include <limits>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Transform;

/// Times closer than this (seconds) count as equal, so float frame steps land exactly on ends.
inline constexpr double kTimeEpsilon = 1e-6;

/// Slot number meaning "none" (no parent sequence, a callback entry of a sequence).
inline constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

/// Life of a pool slot. Dead slots keep their memory until no callback can be running, then become Free.
enum class TweenState : uint8_t { Free, Alive, Dead };

/// What a tween writes, which decides how its start value is read and how its value is applied.
enum class TweenKind : uint8_t {
  Float,              // getter/setter float
  FloatValue,         // a float from a given start, sent to a callback (no getter)
  Vec3,               // getter/setter Vec3
  Color,              // getter/setter colour
  Alpha,              // alpha of a getter/setter colour
  Position,           // transform, world position
  LocalPosition,      // transform, local position
  LocalScale,         // transform, local scale
  Rotation,           // transform, world rotation by Euler angles
  LocalRotation,      // transform, local rotation by Euler angles
  RotationQuat,       // transform, world rotation the shortest way
  LocalRotationQuat,  // transform, local rotation the shortest way
  PunchPosition,      // transform, local position punched around its start
  PunchScale,         // transform, local scale punched around its start
  Sequence,           // a timeline of nested tweens and callbacks
};

/// Bits of TweenCore::firing: which callback of the tween is running right now.
enum TweenCallbackBit : uint8_t {
  kFiringStart = 1,
  kFiringUpdate = 2,
  kFiringStep = 4,
  kFiringComplete = 8,
  kFiringKill = 16,
};

/// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
  double start = 0;          // seconds into the sequence's timeline
  double span = 0;           // length of the nested tween (delay and loops included); 0 for callbacks
  uint32_t child = kNoSlot;  // slot of the nested tween, kNoSlot for a callback
  std::function<void()> callback;
};

/// Getter and setter pairs of the getter/setter kinds.
struct FloatAccess {
  std::function<float()> get;
  std::function<void(float)> set;
};
struct Vec3Access {
  std::function<Vec3()> get;
  std::function<void(const Vec3&)> set;
};
struct ColorAccess {
  std::function<Color()> get;
  std::function<void(const Color&)> set;
};

struct TweenCore {
  // Identity and clock, touched on every update.
  uint32_t generation = 0;  // matches the handles that refer to this use of the slot
  uint32_t self = 0;        // this slot's own index
  uint32_t listSerial = 0;  // matches the one update-list entry that drives this tween (0: none)
  TweenState state = TweenState::Free;
  TweenKind kind = TweenKind::Float;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  UpdateType updateType = UpdateType::Normal;
  RotateMode rotateMode = RotateMode::Fast;
  uint8_t axisMask = 7;   // Vec3 kinds: which components are tweened (bit 0 = x)
  uint8_t firing = 0;     // TweenCallbackBit of the callbacks running now
  bool unscaled = false;  // advances by real time instead of game time
  bool playing = true;
  bool started = false;   // delay over, start values read, OnStart fired
  bool relative = false;  // the end value is an amount added to the start value
  bool hasCustomEase = false;
  bool busy = false;  // a top-level tween being advanced (Complete() on it waits until the step ends)
  bool pendingComplete = false;
  bool locked = false;  // sequences: started or nested, no more items
  int loops = 1;        // -1: endless
  int completedLoops = 0;
  float delay = 0;
  double duration = 0;  // one loop, seconds
  float delayElapsed = 0;
  double position = 0;        // seconds after the delay, loops included
  double timeline = -1;       // sequences: current point of the timeline (-1: before its start)
  double lastLocal = -1;      // nested: position in the parent's timeline last applied (-1: before it)
  uint32_t parent = kNoSlot;  // enclosing sequence
  ObjectId target;            // what the tween animates, for kill-by-target and liveness
  ObjectId host;              // the game object of a transform tween (its transform dies with it)
  Transform* transform = nullptr;
  Vec4 start{0};   // start value (quaternion kinds: x, y, z, w)
  Vec4 change{0};  // end - start (quaternion kinds: axis xyz, angle in degrees w)
  Vec4 end{0};     // end value or relative amount as given (punch: the punch vector)
  int vibrato = 10;
  float elasticity = 1;

  // Rarely touched.
  double lastInsert = 0;  // sequences: where the last Append/Insert went, for Join
  EaseCurve customEase;
  std::variant<std::monostate, FloatAccess, Vec3Access, ColorAccess> access;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  TweenId id;
  std::vector<SequenceItem> items;  // sequences, sorted by start (stable)

  /// Seconds from the end of the delay to the end of the last loop; infinity for endless loops.
  double LoopedDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
  }
  bool nested() const { return parent != kNoSlot; }
  bool isSequence() const { return kind == TweenKind::Sequence; }
};

}  // namespace engine
