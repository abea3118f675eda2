/*
 * Turns authored states into runtime records looked up by name hash, and plays one of them at a
 * time onto the bones. Play, CrossFade and the default start all go through Enter, which binds the
 * state's bones, makes it current and sets the clock. Evaluate then moves that clock and has the
 * state's binding write the pose, blended with a captured one during a fade. The current state is
 * kept as an index into the runtime list, so code that rebuilds the list must find it again, and a
 * state must be bound before it becomes current.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

namespace engine {
namespace {
// currentState returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;
}  // namespace

void Animator::Describe(FieldList<Animator>& f) {
  f.Add("states", &Animator::states)
      .Add("parameters", &Animator::parameters)
      .Add("defaultState", &Animator::defaultState)
      .Add("speed", &Animator::speed);
}

// A Play before Awake has already built the states; this second build keeps the state it chose, by
// name, and its time.
void Animator::Awake() { Rebuild(); }

void Animator::Start() { EnsureStarted(); }

void Animator::OnEnable() { Engine::Current().Service<AnimatorSystem>().Add(*this); }

void Animator::OnDisable() {
  // FindService: a disable during engine teardown must not create the system again.
  if (auto* system = Engine::Current().FindService<AnimatorSystem>()) system->Remove(*this);
}

// Removing an animator that is no longer listed does nothing, so running this after a disable is
// harmless.
void Animator::OnDestroy() { OnDisable(); }

// Resolves names to hashes and the clip once, so that Evaluate handles no text. The result is
// unbound; its bones are looked up when the state is entered. May add to parameters_.
Animator::Runtime Animator::BuildRuntime(const AnimatorState& state) {
  Runtime r;
  r.name = state.name;
  r.hash = StringToHash(state.name);
  r.speed = state.speed;
  if (!state.clip.empty()) {
    r.clip = ClipLibrary::Get(state.clip);
    if (!r.clip) {
      Log::Warning("Animator on \"" + gameObject().name() + "\": state \"" + state.name + "\" names the clip \"" +
                   state.clip + "\", which does not exist; the state poses nothing");
    }
  }
  // The state's own flag wins over the clip's: false on a looping clip plays it once. With neither
  // a flag nor a clip the state does not loop.
  r.loop = state.loop ? *state.loop : (r.clip && r.clip->loop);
  if (!state.speedParameter.empty()) {
    r.hasSpeedParameter = true;
    r.speedParameterHash = StringToHash(state.speedParameter);
    // Starting an undeclared speed parameter at 0 would freeze the state, which reads like a broken clip.
    RequireParameter(state, state.speedParameter, "speed", 1);
  }
  if (!state.timeParameter.empty()) {
    r.hasTimeParameter = true;
    r.timeParameterHash = StringToHash(state.timeParameter);
    // At 0 the state holds the start of its clip until something drives the parameter.
    RequireParameter(state, state.timeParameter, "time", 0);
  }
  return r;
}

void Animator::RequireParameter(const AnimatorState& state, const std::string& name, const char* role, float value) {
  if (FindParameter(StringToHash(name))) return;
  // Trims the number for the message: 1 becomes "1.000000", then "1.", then "1".
  std::string start = std::to_string(value);
  start.erase(start.find_last_not_of('0') + 1);
  if (!start.empty() && start.back() == '.') start.pop_back();
  Log::Warning("Animator on \"" + gameObject().name() + "\": state \"" + state.name + "\" uses the undeclared " + role +
               " parameter \"" + name + "\"; it starts at " + start);
  DeclareParameter(name, value);
}

void Animator::Rebuild() {
  // Copied, because clearing runtime_ destroys the name. The old index is useless afterwards, as
  // states may have moved or gone.
  std::string keep = current_ >= 0 ? runtime_[static_cast<size_t>(current_)].name : std::string();
  const bool hadCurrent = current_ >= 0;
  runtime_.clear();
  parameters_.clear();
  // Parameters come before states: BuildRuntime warns about any parameter it cannot find and
  // declares it itself.
  for (const AnimatorParameter& p : parameters) DeclareParameter(p.name, p.value);
  for (const AnimatorState& s : states) {
    if (FindState(StringToHash(s.name))) {
      Log::Warning("Animator on \"" + gameObject().name() + "\": two states are called \"" + s.name +
                   "\"; the first is used");
      continue;
    }
    runtime_.push_back(BuildRuntime(s));
  }
  built_ = true;
  current_ = -1;
  // The captured poses line up with the curves of the old binding, so a running fade is dropped.
  fading_ = false;
  if (hadCurrent) {
    if (Runtime* r = FindState(StringToHash(keep))) {
      // time_ is left alone, so the state carries on where it was. The new record is unbound and
      // has to be bound here, since Evaluate does not check.
      current_ = static_cast<int>(r - runtime_.data());
      EnsureBound(*r);
    }
  }
}

void Animator::AddState(AnimatorState state) {
  auto same = std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state.name; });
  if (same != states.end()) {
    *same = state;
  } else {
    states.push_back(state);
  }
  // Before the first build only the authored list changes; Rebuild reads it later.
  if (!built_) return;
  Runtime r = BuildRuntime(state);
  if (Runtime* existing = FindState(r.hash)) {
    *existing = std::move(r);
    // The replacement arrives unbound. If it is the current state, Evaluate will use it without
    // passing through Enter again.
    if (current_ == existing - runtime_.data()) EnsureBound(*existing);
  } else {
    // This may move the whole list in memory; current_ stays right because it is an index, not a
    // pointer.
    runtime_.push_back(std::move(r));
  }
}

void Animator::Rebind() {
  // Other states look their bones up again when next entered; only the current one needs them now.
  for (Runtime& r : runtime_) r.bound = false;
  if (current_ >= 0) EnsureBound(runtime_[static_cast<size_t>(current_)]);
}

void Animator::EnsureBound(Runtime& state) {
  if (state.bound) return;
  state.binding.Bind(state.clip, transform());
  state.bound = true;
}

void Animator::EnsureStarted() {
  if (started_) return;
  // Set before entering, so an unknown default state is logged once and not every frame. It also
  // stays set when there are no states, so one added later waits for a Play.
  started_ = true;
  if (!built_) Rebuild();
  if (current_ >= 0 || runtime_.empty()) return;
  if (defaultState.empty()) {
    Enter(runtime_.front().hash, 0, "defaultState");
  } else {
    Enter(StringToHash(defaultState), 0, "defaultState");
  }
}

// The pointer goes into runtime_ and is valid only until that list is next changed.
Animator::Runtime* Animator::FindState(int hash) {
  for (Runtime& r : runtime_) {
    if (r.hash == hash) return &r;
  }
  return nullptr;
}

const Animator::Runtime* Animator::FindState(int hash) const { return const_cast<Animator*>(this)->FindState(hash); }

Animator::Parameter* Animator::FindParameter(int hash) {
  for (Parameter& p : parameters_) {
    if (p.hash == hash) return &p;
  }
  return nullptr;
}

const Animator::Parameter* Animator::FindParameter(int hash) const {
  return const_cast<Animator*>(this)->FindParameter(hash);
}

void Animator::DeclareParameter(const std::string& name, float value) {
  const int hash = StringToHash(name);
  // A name declared twice keeps one entry with the last value: 1 and then 2 leaves 2.
  if (Parameter* p = FindParameter(hash)) {
    p->value = value;
  } else {
    parameters_.push_back({hash, value});
  }
}

// On an unknown hash it returns null with the current state, clock and fade untouched. The
// caller's name only serves the warning.
Animator::Runtime* Animator::Enter(int stateHash, float normalizedTime, const char* caller) {
  if (!built_) Rebuild();
  Runtime* state = FindState(stateHash);
  if (!state) {
    std::string known;
    for (const Runtime& r : runtime_) known += (known.empty() ? "" : ", ") + r.name;
    Log::Warning(std::string("Animator on \"") + gameObject().name() + "\": " + caller + " names no state (hash " +
                 std::to_string(stateHash) + "); states: " + (known.empty() ? "none" : known));
    return nullptr;
  }
  EnsureBound(*state);
  current_ = static_cast<int>(state - runtime_.data());
  const float length = state->clip ? state->clip->length : 0.0f;
  // Clip lengths become seconds: 0.25 into a 2 s clip starts at 0.5 s. Without a clip the clock
  // starts at 0.
  time_ = normalizedTime * length;
  // Code that plays a state before Start means it: the default state must not replace it.
  started_ = true;
  return state;
}

void Animator::Play(std::string_view state, float normalizedTime) { Play(StringToHash(state), normalizedTime); }

void Animator::Play(int stateHash, float normalizedTime) {
  // A failed Play leaves a running fade alone.
  if (Enter(stateHash, normalizedTime, "Play")) fading_ = false;
}

void Animator::CrossFade(std::string_view state, float durationSeconds, float normalizedTime) {
  CrossFade(StringToHash(state), durationSeconds, normalizedTime);
}

void Animator::CrossFade(int stateHash, float durationSeconds, float normalizedTime) {
  // Written as a negation so that NaN also lands here; past this point the duration is above 0,
  // and Evaluate can divide by it.
  if (!(durationSeconds > 0)) {
    Play(stateHash, normalizedTime);
    return;
  }
  // Enter binds the new state but writes no bones, so they still show the old pose for the
  // capture. Capturing through the new binding gives one entry per curve of the new clip, as the
  // blend expects.
  Runtime* state = Enter(stateHash, normalizedTime, "CrossFade");
  if (!state) return;
  // The fade starts from what the bones show now, so a fade that interrupts another blends on smoothly.
  state->binding.Capture(fadeFrom_);
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = durationSeconds;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int hash = StringToHash(name);
  if (Parameter* p = FindParameter(hash)) {
    p->value = value;
  } else {
    parameters_.push_back({hash, value});
  }
}

void Animator::SetFloat(int nameHash, float value) {
  if (Parameter* p = FindParameter(nameHash)) {
    p->value = value;
  } else {
    parameters_.push_back({nameHash, value});
  }
}

float Animator::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

float Animator::GetFloat(int nameHash) const {
  const Parameter* p = FindParameter(nameHash);
  return p ? p->value : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const { return FindParameter(StringToHash(name)) != nullptr; }

bool Animator::IsInState(std::string_view state) const { return IsInState(StringToHash(state)); }

// Without the index check, a hash of 0 would match when no state has played.
bool Animator::IsInState(int stateHash) const { return current_ >= 0 && currentStateHash() == stateHash; }

bool Animator::HasState(std::string_view state) const {
  if (built_) return FindState(StringToHash(state)) != nullptr;
  return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state; });
}

const std::string& Animator::currentState() const {
  return current_ >= 0 ? runtime_[static_cast<size_t>(current_)].name : kNoState;
}

int Animator::currentStateHash() const { return current_ >= 0 ? runtime_[static_cast<size_t>(current_)].hash : 0; }

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  const Runtime& state = runtime_[static_cast<size_t>(current_)];
  // A state with nothing to play counts as finished, which also avoids dividing by zero.
  if (!state.clip || state.clip->length <= 0) return 1;
  const float n = time_ / state.clip->length;
  return state.loop ? n : math::Clamp01(n);
}

// Needs a clip; Evaluate returns earlier without one. At 2.5 s in a 1 s clip, a loop samples 0.5 s
// and a one-shot 1 s.
float Animator::ClipTime(const Runtime& state) const {
  const float length = state.clip->length;
  return state.loop ? math::Repeat(time_, length) : std::clamp(time_, 0.0f, length);
}

void Animator::Evaluate(float deltaSeconds) {
  EnsureStarted();
  if (current_ < 0) return;
  Runtime& state = runtime_[static_cast<size_t>(current_)];
  if (state.hasTimeParameter) {
    // Whoever drives the parameter owns the timeline (a tweened celebration), so the clock is ignored.
    time_ = GetFloat(state.timeParameterHash) * (state.clip ? state.clip->length : 0.0f);
  } else {
    // The factors multiply: speed 2, state speed 1.25 and parameter 0.5 give 1.25, so a 0.1 s step
    // moves the clock 0.125 s.
    float rate = speed * state.speed;
    if (state.hasSpeedParameter) rate *= GetFloat(state.speedParameterHash);
    time_ += deltaSeconds * rate;
  }
  if (!state.clip) {
    // There is no pose to blend towards, and isInTransition would otherwise stay true.
    fading_ = false;
    return;
  }
  // A finished one-shot holds its end, and playing it backwards starts back from there at once.
  if (!state.loop) time_ = std::clamp(time_, 0.0f, state.clip->length);
  const float clipTime = ClipTime(state);
  if (fading_) {
    // Uses the plain step, not the playback rate, so a slow or reversed state still fades in the
    // given time: 0.1 s into a 0.4 s fade gives weight 0.25.
    fadeElapsed_ += deltaSeconds;
    const float w = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    state.binding.ApplyBlend(clipTime, fadeFrom_, w);
    if (w >= 1) fading_ = false;
  } else {
    state.binding.Apply(clipTime);
  }
}

}  // namespace engine
