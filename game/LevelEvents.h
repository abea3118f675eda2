#pragma once
// What the live level tells the rest of the game, and the few questions it asks back. The level, its
// objects and the cheerleader know nothing of the flow, the screens or the camera: they raise these events
// and read these answers, and whoever sits above subscribes (the flow, the HUD, the camera, the recorders).
// One per engine, so every test starts with no listeners.

#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "scoring/ActionRewardConfig.h"

class Cheerleader;
class EdibleObject;
class LevelRoot;

namespace engine {
class Camera;
}

class LevelEvents : public engine::EngineService {
 public:
  /// What became of a cheerleader of a round.
  enum class CheerOutcome { Stacked, Fallen, Crashed };

  /// The current engine's channel.
  static LevelEvents& Of() { return engine::Engine::Current().Service<LevelEvents>(); }
  /// The current engine's channel, or null while no engine runs (teardown).
  static LevelEvents* Find() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? &e->Service<LevelEvents>() : nullptr;
  }

  // ---- Events, in the order a round raises them.

  /// A new current cheerleader was spawned; `first` when she is the level's first.
  engine::Event<LevelRoot&, Cheerleader&, bool> cheerCreated;
  /// She started her run (the first accepted tap of the round).
  engine::Event<LevelRoot&, Cheerleader&> cheerBegan;
  /// The camera should keep her framed (every frame of a round; `instant` to cut rather than glide).
  engine::Event<Cheerleader&, bool> cheerFramed;
  /// A jump of hers was graded better than Bad.
  engine::Event<Cheerleader&, const ActionRewardConfig::JumpActionEntry&> jumpRewarded;
  /// She completed further half-turn steps in the air.
  engine::Event<Cheerleader&, int> flipping;
  /// A jump of hers ended with new flips, graded (no entry when no grade applies).
  engine::Event<Cheerleader&, const std::optional<ActionRewardConfig::FlipActionEntry>&> flipConcluded;
  /// She touched an uneaten collectible: whoever pays for it does, then marks it eaten.
  engine::Event<Cheerleader&, EdibleObject&> cheerAte;
  /// Every outcome of every round (stacked, fallen, crashed into the stack), first thing when it happens:
  /// recorders listen here.
  engine::Event<LevelRoot&, Cheerleader&, CheerOutcome> cheerOutcome;
  /// She was placed in the stack with her medal, after the landing effect.
  engine::Event<LevelRoot&, Cheerleader&> cheerStacked;
  /// She fell or crashed into the stack, after the stack began to collapse: the level is lost.
  engine::Event<LevelRoot&, Cheerleader&> cheerLost;

  /// The camera the win sequence flies; a listener of winStarted may hand in its own.
  struct WinStage {
    engine::Camera* camera = nullptr;
  };
  /// The win sequence starts; the dim and the drum roll take `dimSeconds`.
  engine::Event<LevelRoot&, WinStage&> winStarted;
  /// The win sequence's first beat: the scene dims over the given seconds.
  engine::Event<float> winDimmed;

  // ---- Questions the level asks upward; unanswered, they take the neutral answer.

  /// Whether the player holds the finger down (the flow answers, after its own rules).
  std::function<bool()> playerHolding;
  /// An override of the curl hold while she flies (the tutorial answers while it runs).
  std::function<std::optional<bool>()> curlHoldOverride;

  /// The answer to playerHolding, false without one.
  bool PlayerHolding() const { return playerHolding && playerHolding(); }
  /// The answer to curlHoldOverride, none without one.
  std::optional<bool> CurlHoldOverride() const { return curlHoldOverride ? curlHoldOverride() : std::nullopt; }
};
