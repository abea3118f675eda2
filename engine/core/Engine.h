#pragma once
// One running engine: its clocks, its objects, its routines and the services of the modules above the
// core (physics, tweens, rendering...). The frame order lives in Frame() and nowhere else.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/FrameStats.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

/// Points of the frame at which modules hook in, in the order they run.
enum class FrameStage {
  Input,        // input events are raised
  PhysicsStep,  // after FixedUpdate, once per fixed step: step the world, deliver contacts
  FixedTweens,  // once per fixed step, after the physics step
  Update,       // after the components' Update (before routines)
  Tweens,       // after routines: normal tweens
  LateTweens,   // after LateUpdate
  Render,       // draw the frame
  EndOfFrame,   // after deferred destruction and scene loads
};

/// Base of per-engine module state (physics world, tween manager...), owned by the engine.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

class Engine {
 public:
  /// Creates an engine and makes it the current one.
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  /// Destroys every object (with their OnDisable/OnDestroy), then the services, newest first.
  ~Engine();

  /// The current engine. Asserts when there is none.
  static Engine& Current();
  /// The current engine or null.
  static Engine* TryCurrent();

  TimeState& time() { return time_; }
  World& world() { return *world_; }
  /// False while the engine tears its world down (components disabled then must not search the scenes).
  bool hasWorld() const { return world_ != nullptr; }
  RoutineScheduler& routines() { return routines_; }

  /// Runs one frame that took `realDeltaSeconds` of real time (the headless clock passes exactly 1/60).
  void Frame(double realDeltaSeconds);

  /// Starts timing every stage of every frame from the next one on (a run without it reads no clock).
  void EnableStats();
  /// The frame times recorded since EnableStats, or null when stats are off.
  FrameStats* stats() { return stats_.get(); }

  /// Adds a callback at a stage of the frame; lower `order` runs first. Returns an id for RemoveHook.
  int AddHook(FrameStage stage, std::function<void()> fn, int order = 0);
  void RemoveHook(int id);

  /// The service of type T, created on first use (T is built from Engine& when it can be).
  template <class T>
  T& Service() {
    if (T* s = FindService<T>()) return *s;
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Engine&>) {
      made = std::make_unique<T>(*this);
    } else {
      made = std::make_unique<T>();
    }
    T* raw = made.get();
    services_.push_back({std::type_index(typeid(T)), std::move(made)});
    return *raw;
  }
  /// The service of type T if it exists.
  template <class T>
  T* FindService() {
    for (auto& [type, s] : services_) {
      if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    }
    return nullptr;
  }

  /// Frames per second the windowed loop aims at (-1: as fast as vsync allows).
  int targetFrameRate = -1;
  /// Set by the game to ask the application loop to end.
  bool quitRequested = false;

  /// Asks for a scene to replace the loaded ones at the end of this frame.
  void RequestSceneLoad(const std::string& name, std::function<void()> onLoaded);

 private:
  void RunHooks(FrameStage stage);
  void ProcessSceneLoads();

  TimeState time_;
  RoutineScheduler routines_;
  std::unique_ptr<World> world_;
  struct Hook {
    int id;
    FrameStage stage;
    int order;
    std::function<void()> fn;
    bool removed = false;
  };
  // Shared so a hook that removes itself (or another) mid-stage stays callable until the stage ends.
  std::vector<std::shared_ptr<Hook>> hooks_;
  std::vector<std::shared_ptr<Hook>> hookScratch_;
  int nextHook_ = 1;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
  struct SceneLoad {
    std::string name;
    std::function<void()> onLoaded;
  };
  std::vector<SceneLoad> sceneLoads_;
  std::unique_ptr<FrameStats> stats_;
  Engine* previous_ = nullptr;
};

}  // namespace engine
