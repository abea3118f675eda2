/*
 * Owns the scenes and game objects and drives the component life cycle: Awake, OnEnable, Start,
 * the per-frame passes, OnDisable and OnDestroy. Enabled components are listed once per pass, and
 * leaving a list only punches a hole, so a pass can run while callbacks change the world.
 * Callbacks may also destroy objects, so loops that call them hold Refs and test them again.
 * Destroyed objects and components move to a graveyard, which keeps raw pointers valid until
 * EndOfFrame frees it. Destroy only queues; DestroyImmediate does the work.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Pre-order list of the subtree, parents before children.
void CollectPreOrder(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (Transform* c : g.transform().children()) CollectPreOrder(c->gameObject(), out);
}

// Children before parents, as objects leave the tree.
void CollectPostOrder(GameObject& g, std::vector<GameObject*>& out) {
  for (Transform* c : g.transform().children()) CollectPostOrder(c->gameObject(), out);
  out.push_back(&g);
}

}  // namespace

World::World() {
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle_++));
  persistent_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>("Untitled", nextSceneHandle_++));
  active_ = scenes_.back().get();
}

World::~World() {
  // Tear down scene by scene so every component sees OnDisable/OnDestroy.
  for (auto& s : scenes_) {
    // A copy, because destroying a root takes it out of the scene's own list.
    auto roots = s->roots_;
    for (GameObject* g : roots) DestroyImmediate(g);
  }
  graveyard_.clear();
  objects_.clear();
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto* g = new GameObject(std::move(name));
  g->storeIndex_ = objects_.size();
  objects_.emplace_back(g);
  // While a construction bracket is open the object is only recorded; EndConstruction wakes its
  // components later.
  if (constructionDepth_ > 0) {
    g->constructing_ = true;
    constructed_.push_back(Ref<GameObject>(g));
  }
  if (parent) {
    // Linked directly instead of through SetParent: a new transform starts dirty and has no old
    // parent, pose or scene to carry over.
    g->transform_.parent_ = parent;
    parent->children_.push_back(&g->transform_);
    g->scene_ = parent->gameObject().scene_;
    g->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  } else {
    g->scene_ = active_;
    active_->AddRoot(g);
    g->activeInHierarchy_ = true;
  }
  return g;
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
  if (constructionDepth_ <= 0) {
    Log::Error("World.EndConstruction without BeginConstruction; ignored");
    return;
  }
  // Brackets nest, and only the outermost one wakes what was built.
  if (--constructionDepth_ > 0) return;
  std::vector<Ref<GameObject>> built;
  built.swap(constructed_);
  // All flags are cleared before the first Awake. Otherwise an Awake that adds a component to
  // another new object would be ignored by OnComponentAttached, which skips objects under
  // construction.
  for (auto& r : built) {
    if (GameObject* g = r.Get()) g->constructing_ = false;
  }
  // Wake top-down in creation order; objects inactive in the hierarchy wake when first activated.
  for (auto& r : built) {
    GameObject* g = r.Get();
    if (!g || !g->activeInHierarchy_) continue;
    WakeComponents(*g);
  }
}

void World::WakeComponents(GameObject& g) {
  // By index: a callback may add components to the object.
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    if (!c->IsAlive() || c->destroyed_) continue;
    WakeComponent(*c);
    // Tested after Awake, which may have disabled the component, deactivated its object or already
    // caused it to be enabled.
    if (c->enabled_ && !c->live_ && g.activeInHierarchy_ && c->IsAlive()) Enable(*c);
  }
}

void World::WakeComponent(Component& c) {
  if (c.awoken_) return;
  // Set before the call, so that anything Awake triggers on the same component cannot run it a
  // second time.
  c.awoken_ = true;
  c.Awake();
}

void World::Enable(Component& c) {
  c.live_ = true;
  for (int p = 0; p < kPasses; ++p) {
    // A bit set in quietPasses_ keeps the component out of that pass: the value 2 (binary 010)
    // leaves it out of pass 1, Update, but in passes 0 and 2. SIZE_MAX marks "not listed".
    if (c.quietPasses_ & (1 << p)) {
      c.liveIndex_[p] = SIZE_MAX;
      continue;
    }
    c.liveIndex_[p] = live_[p].size();
    live_[p].push_back(&c);
  }
  ++liveCount_;
  if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
  // Comes last, so the lists and the count are already right if OnEnable disables or destroys the
  // component.
  c.OnEnable();
}

void World::Disable(Component& c) {
  c.live_ = false;
  Unlist(c);
  --liveCount_;
  c.OnDisable();
}

// Leaves a null instead of erasing, because a running pass walks the list by index and would skip
// an entry if the rest moved up. The bounds test also rejects SIZE_MAX.
void World::Unlist(Component& c) {
  for (int p = 0; p < kPasses; ++p) {
    const size_t i = c.liveIndex_[p];
    if (i < live_[p].size() && live_[p][i] == &c) {
      live_[p][i] = nullptr;
      liveHasHoles_ = true;
    }
    c.liveIndex_[p] = SIZE_MAX;
  }
}

void World::CompactLive() {
  // Entries may only move while no pass is running, including an outer one when passes nest.
  if (!liveHasHoles_ || passDepth_ > 0) return;
  for (int p = 0; p < kPasses; ++p) {
    std::vector<Component*>& list = live_[p];
    // Slides the survivors down in order: [A, null, B] becomes [A, B], and B's stored index goes
    // from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (Component* c = list[r]) {
        c->liveIndex_[p] = w;
        list[w++] = c;
      }
    }
    list.resize(w);
  }
  liveHasHoles_ = false;
}

void World::OnComponentAttached(Component& c) {
  GameObject& g = *c.owner_;
  // Components on such objects are woken later, by EndConstruction or by Activate.
  if (g.constructing_ || !g.activeInHierarchy_) return;
  WakeComponent(c);
  if (c.enabled_ && !c.live_ && !c.destroyed_ && c.IsAlive() && g.activeInHierarchy_) Enable(c);
}

void World::OnComponentEnabledChanged(Component& c) {
  GameObject& g = *c.owner_;
  if (g.constructing_ || c.destroyed_) return;
  if (c.enabled_ && g.activeInHierarchy_ && !c.live_) {
    WakeComponent(c);
    // The conditions are tested again because the Awake just run may have changed them.
    if (c.enabled_ && !c.live_ && g.activeInHierarchy_) Enable(c);
  } else if (!c.enabled_ && c.live_) {
    Disable(c);
  }
}

// Works the state out from activeSelf_ and the parent rather than from the argument, so it serves
// re-parenting as well. An unchanged result runs no callbacks.
void World::OnActiveChanged(GameObject& g, bool) {
  bool parentActive = !g.transform_.parent_ || g.transform_.parent_->gameObject().activeInHierarchy_;
  bool now = g.activeSelf_ && parentActive;
  if (now == g.activeInHierarchy_) return;
  if (now) {
    Activate(g);
  } else {
    Deactivate(g);
  }
}

void World::OnParentChanged(GameObject& g) { OnActiveChanged(g, g.activeSelf_); }

void World::Activate(GameObject& root) {
  // Set every flag first, so callbacks see the final state of the subtree.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&root};
  root.activeInHierarchy_ = true;
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    auto& kids = g->transform_.children_;
    // Pushed in reverse so that the first child is popped first, which gives parents before
    // children and siblings in order. A child that is switched off itself is not entered, so its
    // subtree stays inactive.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject& k = (*it)->gameObject();
      if (k.activeSelf_ && !k.activeInHierarchy_) {
        k.activeInHierarchy_ = true;
        stack.push_back(&k);
      }
    }
  }
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());
  for (auto& r : refs) {
    GameObject* g = r.Get();
    // An earlier callback may have destroyed or deactivated this object; one under construction is
    // left to EndConstruction.
    if (!g || !g->activeInHierarchy_ || g->constructing_) continue;
    WakeComponents(*g);
  }
}

void World::Deactivate(GameObject& root) {
  std::vector<GameObject*> order;
  CollectPostOrder(root, order);
  std::vector<GameObject*> changed;
  for (GameObject* g : order) {
    // Clears the flags of the whole subtree before the first OnDisable, so callbacks see the final
    // state. Objects that were already inactive are left out.
    if (g->activeInHierarchy_) {
      g->activeInHierarchy_ = false;
      changed.push_back(g);
    }
  }
  std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
  RoutineScheduler& routines = Engine::Current().routines();
  for (auto& r : refs) {
    GameObject* g = r.Get();
    // Skips objects destroyed or activated again by an earlier callback.
    if (!g || g->activeInHierarchy_) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (!c->IsAlive()) continue;
      // Routines of disabled components are stopped too; disabling a single component through
      // OnComponentEnabledChanged makes no such call.
      routines.StopAllOwnedBy(*c);
      if (c->live_) Disable(*c);
    }
  }
}

template <int Pass, class Fn>
void World::RunPass(Fn&& fn) {
  if (passDepth_ == 0) CompactLive();
  ++passDepth_;
  std::vector<Component*>& list = live_[Pass];
  // The length is fixed up front: components enabled during the pass are appended after n and
  // first take part in the next run of this pass.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->live_) continue;
    fn(*c);
    // Still listed here (so neither disabled nor destroyed by its call) and its class has nothing to do in
    // this pass: it drops out of it.
    if (list[i] == c && (c->quietPasses_ & (1 << Pass))) {
      list[i] = nullptr;
      c->liveIndex_[Pass] = SIZE_MAX;
      liveHasHoles_ = true;
    }
  }
  --passDepth_;
  if (passDepth_ == 0) CompactLive();
}

void World::RunStarts() {
  // A Start may enable further components, which land in the emptied pendingStart_ and are started
  // by the next round of this same call.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& r : batch) {
      Component* c = r.Get();
      // A component disabled before its Start is dropped here; Enable queues it again because
      // started_ is still false.
      if (!c || !c->live_ || c->started_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::RunFixedUpdate() {
  // Unlike the other two passes this one does not check started_, so FixedUpdate can come before
  // Start.
  RunPass<0>([](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
  RunPass<1>([](Component& c) {
    // Components enabled since the last RunStarts wait until their Start has run.
    if (c.started_) c.Update();
  });
}

void World::RunLateUpdate() {
  RunPass<2>([](Component& c) {
    if (c.started_) c.LateUpdate();
  });
}

void World::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  // Only an undelayed request sets the pending flag, so an object with a delayed request can still
  // be destroyed sooner. The later entry then finds a null Ref and does nothing.
  if (delaySeconds <= 0) {
    if (object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
  }
  // The delay counts from the game time of the last EndOfFrame: at 10 with a delay of 2.5 the
  // object is due at 12.5.
  destroyQueue_.push_back({Ref<Object>(object), gameTime_ + std::max(0.0f, delaySeconds)});
}

void World::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(*g);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(*c);
  }
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  Engine::Current().routines().StopAllOwnedBy(c);
  if (c.live_) Disable(c);
  c.destroyed_ = true;  // from here StartRoutine refuses, so OnDestroy cannot start new ones
  if (c.awoken_) c.OnDestroy();
  // Marked dead only after OnDestroy, so Refs to the component still resolve inside that callback.
  c.MarkDead();
  auto& list = c.owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      // Kept in the graveyard rather than deleted, since the component may be destroying itself
      // from one of its own methods.
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

void World::DestroyObjectNow(GameObject& root) {
  Ref<GameObject> rootRef(&root);
  std::vector<GameObject*> order;
  CollectPostOrder(root, order);
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());
  RoutineScheduler& routines = Engine::Current().routines();
  // Leave the hierarchy children first: every OnDisable, then every OnDestroy.
  for (auto& r : refs) {
    GameObject* g = r.Get();
    if (!g) continue;
    g->activeInHierarchy_ = false;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (!c->IsAlive()) continue;
      routines.StopAllOwnedBy(*c);
      if (c->live_) Disable(*c);
    }
  }
  for (auto& r : refs) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (!c->IsAlive() || c->destroyed_) continue;
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();  // the subtree is inactive: no routine can start from here
    }
  }
  // A callback may have destroyed the root itself; that nested call has then finished the job.
  if (!rootRef) return;
  root.transform_.DetachFromParent();
  KillSubtree(root);
}

void World::KillSubtree(GameObject& root) {
  // Children created during OnDestroy are taken along too.
  std::vector<GameObject*> all;
  CollectPreOrder(root, all);
  for (GameObject* g : all) {
    for (auto& c : g->components_) {
      // Catches components still live after the callbacks, such as ones on children created during
      // OnDestroy. They leave the lists without OnDisable or OnDestroy.
      if (c->live_) {
        c->live_ = false;
        Unlist(*c);
        --liveCount_;
      }
      c->destroyed_ = true;
      c->MarkDead();
    }
    g->MarkDead();
    g->scene_ = nullptr;
    // Swap-remove from the store; the object itself waits in the graveyard until the end of the frame.
    size_t idx = g->storeIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    // The object moved into the gap must learn its new index, or its own removal would later take
    // out the wrong entry. With four objects, removing index 1 moves the one at 3 to 1.
    if (idx + 1 != objects_.size()) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->storeIndex_ = idx;
    }
    objects_.pop_back();
    graveyard_.push_back(std::move(owned));
  }
}

void World::EndOfFrame(double gameTime) {
  gameTime_ = gameTime;
  // OnDestroy may queue more objects that are already due, so the queue is worked through in
  // rounds. After eight rounds the rest waits for the next frame.
  for (int guard = 0; guard < 8 && !destroyQueue_.empty(); ++guard) {
    std::vector<Queued> due;
    std::vector<Queued> later;
    for (auto& q : destroyQueue_) (q.dueTime <= gameTime_ ? due : later).push_back(q);
    // Swapped before anything is destroyed, so new requests go into the live queue and not into
    // the list being walked.
    destroyQueue_.swap(later);
    if (due.empty()) break;
    for (auto& q : due) DestroyImmediate(q.object.Get());
  }
  graveyard_.clear();
}

bool World::SetActiveScene(Scene& scene) {
  if (&scene == persistent_ || !scene.loaded_) return false;
  if (&scene == active_) return true;
  Scene* old = active_;
  active_ = &scene;
  activeSceneChanged.Invoke(*old, scene);
  return true;
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  // Returns a fresh list, so a caller can unload scenes while walking it.
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene& World::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
  // The new scene becomes active without an activeSceneChanged event; LoadSceneNow sends that
  // itself.
  active_ = scenes_.back().get();
  return *active_;
}

void World::UnloadScene(Scene& scene) {
  if (&scene == persistent_) return;
  auto roots = scene.roots_;
  for (GameObject* g : roots) DestroyImmediate(g);
  scene.loaded_ = false;
  // Listeners get a scene that is emptied and marked unloaded but still a valid object.
  sceneUnloaded.Invoke(scene);
  if (active_ == &scene) {
    active_ = nullptr;
    // Falls back to the newest remaining scene other than the persistent one.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
      if (it->get() != &scene && it->get() != persistent_) {
        active_ = it->get();
        break;
      }
    }
  }
  // Searched for only now, since the callbacks above may have changed scenes_ and invalidated an
  // earlier iterator.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
  std::unique_ptr<Scene> dying = std::move(*it);
  scenes_.erase(it);
  // Keeps the rule that there is an active scene, which CreateObject needs for new roots.
  if (!active_) active_ = &CreateScene("Untitled");
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object.transform().root().gameObject();
  if (root != &object) {
    Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root '" + root->name() + "'");
  }
  if (root->scene_ == persistent_) return;
  // The root list and scene_ must change together: DetachFromParent later uses scene_ to find the
  // list to remove the root from.
  if (root->scene_) root->scene_->RemoveRoot(root);
  persistent_->AddRoot(root);
  root->SetSceneRecursive(persistent_);
}

}  // namespace engine
