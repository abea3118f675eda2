#pragma once
// Owns every object of one engine and runs their lifecycle: activation, the update passes, deferred
// destruction. Passes iterate a snapshot: what is enabled mid-pass gets its first call in the next pass.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class Transform;

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  /// Creates an object in the active scene (or under a parent).
  GameObject* CreateObject(std::string name, Transform* parent);
  /// Queues an object or component for destruction at the end of the frame (after `delaySeconds` of game time).
  void Destroy(Object* object, float delaySeconds = 0);
  /// Destroys at once: OnDisable and OnDestroy run now, handles test false from now on. The memory is kept
  /// until the end of the frame, so a component may destroy its own object from inside a callback.
  void DestroyImmediate(Object* object);

  /// Opens a construction scope: objects created inside it wake (Awake/OnEnable) only when the outermost
  /// scope closes, after their fields and children are all in place.
  void BeginConstruction();
  void EndConstruction();
  bool constructing() const { return constructionDepth_ > 0; }

  /// The update passes of the frame.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  /// Destroys what is due and frees the memory of objects destroyed this frame.
  void EndOfFrame(double gameTime);

  // Scenes.
  /// The scene new root objects go to.
  Scene& activeScene() { return *active_; }
  /// Makes a loaded scene the active one (fires activeSceneChanged).
  bool SetActiveScene(Scene& scene);
  /// Loaded scenes in load order, the persistent one first.
  std::vector<Scene*> loadedScenes() const;
  /// The scene that holds objects kept across scene loads.
  Scene& persistentScene() { return *persistent_; }
  /// Creates an empty scene and makes it the active one.
  Scene& CreateScene(const std::string& name);
  /// Destroys all objects of a scene and removes it (fires sceneUnloaded).
  void UnloadScene(Scene& scene);
  /// Moves a root object into the persistent scene so scene loads keep it.
  void DontDestroyOnLoad(GameObject& object);

  Event<const Scene&> sceneUnloaded;
  Event<const Scene&, const Scene&> activeSceneChanged;
  Event<const Scene&> sceneLoaded;

  /// Number of live game objects.
  size_t objectCount() const { return objects_.size(); }
  /// Number of components receiving updates.
  size_t liveComponentCount() const { return liveCount_; }

  // Lifecycle entry points used by GameObject and Component.
  void OnComponentAttached(Component& c);
  void OnActiveChanged(GameObject& g, bool nowActive);
  void OnComponentEnabledChanged(Component& c);
  void OnParentChanged(GameObject& g);

 private:
  void Activate(GameObject& g);
  void Deactivate(GameObject& g);
  void WakeComponent(Component& c);
  void WakeComponents(GameObject& g);
  void Enable(Component& c);
  void Disable(Component& c);
  void DestroyObjectNow(GameObject& g);
  void DestroyComponentNow(Component& c);
  void KillSubtree(GameObject& g);
  void Unlist(Component& c);
  void CompactLive();
  template <int Pass, class Fn>
  void RunPass(Fn&& fn);

  std::vector<std::unique_ptr<GameObject>> objects_;
  // The live components each per-frame pass calls (FixedUpdate, Update, LateUpdate), in the order they went
  // live; a component leaves a pass's list once its class turns out to leave that callback empty.
  static constexpr int kPasses = 3;
  std::vector<Component*> live_[kPasses];
  size_t liveCount_ = 0;
  bool liveHasHoles_ = false;
  int passDepth_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  struct Queued {
    Ref<Object> object;
    double dueTime;
  };
  std::vector<Queued> destroyQueue_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  int constructionDepth_ = 0;
  std::vector<Ref<GameObject>> constructed_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;
  double gameTime_ = 0;
};

}  // namespace engine
