/*
 * Ties an object's hidden, unsaved state to the life of its scene. Awake sets the flags and
 * subscribes to two world events; either one destroys the component when it concerns the object's
 * own scene, and OnDestroy then takes the children along and drops both subscriptions.
 */
#include "toolkit/HideAndDontSaver.h"

#include "engine/core/Objects.h"

namespace QuorvinExtra {

HideAndDontSaver* HideAndDontSaver::Set(engine::GameObject& go, std::optional<uint32_t> overrideFlags) {
  auto* c = go.AddComponent<HideAndDontSaver>();
  // Written after the add, so the override wins over flags Awake has set by then.
  if (overrideFlags) go.hideFlags = *overrideFlags;
  return c;
}

void HideAndDontSaver::Awake() {
  gameObject().hideFlags = engine::kHideAndDontSave;
  Subscribe();
}

void HideAndDontSaver::Subscribe() {
  Unsubscribe();  // once only, however often we wake
  engine::World& world = engine::Engine::Current().world();
  // The handlers hold a Ref, not a bare this, and check it before use.
  engine::Ref<HideAndDontSaver> self(this);
  unloadedToken_ = world.sceneUnloaded.Add([self](const engine::Scene& s) {
    HideAndDontSaver* me = self.Get();
    if (me && &s == me->gameObject().scene()) engine::DestroyImmediate(me);
  });
  changedToken_ = world.activeSceneChanged.Add([self](const engine::Scene& from, const engine::Scene&) {
    HideAndDontSaver* me = self.Get();
    if (me && &from == me->gameObject().scene()) engine::DestroyImmediate(me);
  });
}

void HideAndDontSaver::Unsubscribe() {
  engine::World& world = engine::Engine::Current().world();
  if (unloadedToken_) world.sceneUnloaded.Remove(unloadedToken_);
  if (changedToken_) world.activeSceneChanged.Remove(changedToken_);
  // Zero marks "not subscribed", so a repeated call removes nothing twice.
  unloadedToken_ = changedToken_ = 0;
}

void HideAndDontSaver::OnDestroy() {
  std::vector<engine::Transform*> kids = transform().children();
  for (engine::Transform* k : kids) engine::DestroyImmediate(&k->gameObject());
  Unsubscribe();
}

}  // namespace QuorvinExtra
