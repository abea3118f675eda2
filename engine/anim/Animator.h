#pragma once
// Plays named states (a clip at a speed) on the bones under its object, with float parameters and
// cross-fades. Designers configure it on the component:
//
//   {"type": "Animator", "defaultState": "spawn", "parameters": [{"name": "win-a", "value": 0}],
//    "states": [{"name": "run", "clip": "cheer-run", "speed": 1.25},
//               {"name": "win-a", "clip": "cheer-win-a", "timeParameter": "win-a"}]}
//
// The AnimatorSystem steps every enabled animator right after the Update pass, so LateUpdate sees the
// pose. A disabled animator neither advances nor writes the bones (the ragdoll drives them then); it
// keeps its state and time and carries on from there when enabled again. The default state (or the
// first one) starts at Start unless code played another before.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/BonePose.h"
#include "engine/anim/ClipBinding.h"
#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  /// The id of a state or parameter name (32-bit FNV-1a), for lookups without text.
  static constexpr int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
      h ^= static_cast<uint8_t>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h);
  }

  /// The states, in order; changes after Awake take effect through AddState or Rebuild.
  std::vector<AnimatorState> states;
  /// Declared float parameters with their starting values.
  std::vector<AnimatorParameter> parameters;
  /// State entered at Start ("" = the first state).
  std::string defaultState;
  /// Overall playback speed multiplier.
  float speed = 1;

  /// Designer fields.
  static void Describe(FieldList<Animator>& f);

  /// Switches at once to `state`, `normalizedTime` (0..1 of the clip; more for loops) into it. An unknown
  /// name is logged and changes nothing.
  void Play(std::string_view state, float normalizedTime = 0);
  void Play(int stateHash, float normalizedTime = 0);
  /// Blends from the bones' current pose to `state` over `durationSeconds` of game time (positions lerp,
  /// rotations slerp); the new state starts at `normalizedTime`. A duration <= 0 is a Play.
  void CrossFade(std::string_view state, float durationSeconds, float normalizedTime = 0);
  void CrossFade(int stateHash, float durationSeconds, float normalizedTime = 0);

  /// Sets a float parameter (declaring it when new).
  void SetFloat(std::string_view name, float value);
  void SetFloat(int nameHash, float value);
  /// A float parameter's value; 0 for an undeclared one.
  float GetFloat(std::string_view name) const;
  float GetFloat(int nameHash) const;
  /// True when the parameter is declared (or was set).
  bool HasParameter(std::string_view name) const;

  /// True when the current state is `state`.
  bool IsInState(std::string_view state) const;
  bool IsInState(int stateHash) const;
  /// True when a state of that name exists.
  bool HasState(std::string_view state) const;
  /// Name of the current state ("" before any state played).
  const std::string& currentState() const;
  /// Hash of the current state's name (0 before any state played).
  int currentStateHash() const;
  /// Progress through the current state in clip lengths: clamped to [0, 1] for a non-looping state, the
  /// full count for a looping one (2.5 = two and a half loops). 1 for a state without a clip, 0 before
  /// any state played.
  float normalizedTime() const;
  /// Seconds of clip time played in the current state.
  float stateTime() const { return time_; }
  /// True while a cross-fade is blending.
  bool isInTransition() const { return fading_; }

  /// Adds a state (also after Awake); a state of the same name is replaced.
  void AddState(AnimatorState state);
  /// Rebuilds the runtime states from the fields and resets the parameters to their declared values,
  /// keeping the current state (by name) and its time when it still exists.
  void Rebuild();
  /// Looks the bones up again (after the hierarchy under the animator changed).
  void Rebind();
  /// Advances the current state by `deltaSeconds` of game time and writes the pose. The system calls it
  /// every frame; code may call Evaluate(0) to show a Play at once.
  void Evaluate(float deltaSeconds);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Runtime {
    std::string name;
    int hash = 0;
    std::shared_ptr<const AnimationClip> clip;
    ClipBinding binding;
    bool bound = false;
    bool loop = false;
    float speed = 1;
    bool hasSpeedParameter = false;
    int speedParameterHash = 0;
    bool hasTimeParameter = false;
    int timeParameterHash = 0;
  };
  struct Parameter {
    int hash = 0;
    float value = 0;
  };

  Runtime BuildRuntime(const AnimatorState& state);
  Runtime* FindState(int hash);
  const Runtime* FindState(int hash) const;
  Parameter* FindParameter(int hash);
  const Parameter* FindParameter(int hash) const;
  void DeclareParameter(const std::string& name, float value);
  // Declares a parameter a state relies on when the designer forgot to, with a warning.
  void RequireParameter(const AnimatorState& state, const std::string& name, const char* role, float value);
  Runtime* Enter(int stateHash, float normalizedTime, const char* caller);
  void EnsureBound(Runtime& state);
  void EnsureStarted();
  float ClipTime(const Runtime& state) const;

  std::vector<Runtime> runtime_;
  std::vector<Parameter> parameters_;
  int current_ = -1;
  float time_ = 0;
  bool built_ = false;
  bool started_ = false;
  bool fading_ = false;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  std::vector<BonePose> fadeFrom_;
};

}  // namespace engine
