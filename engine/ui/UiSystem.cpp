/*
 * Every job here is one depth-first walk, Traverse, given a different visitor: placing elements,
 * meshing graphics into the draw list, or finding what lies under a point. The walk computes an
 * object's rectangle before visiting it and visits parents before children, so visit order is also
 * draw order. The render hook picks the job for the frame, and touch events go through the pointer
 * dispatcher, which calls back into Raycast. The walks share walk_ as their stack, and Build
 * leaves its result in list_ until the next build.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

UiSystem::UiSystem(Engine& engine) : engine_(engine), pointers_([this](Vec2 p) { return Raycast(p); }) {
  renderHook_ = engine_.AddHook(
      FrameStage::Render,
      [this] {
        // With no sink and no kept list, meshing would go unread. If layoutEachFrame_ is off too,
        // the frame does nothing and Raycast lays out on demand.
        if (!sink_ && !keepDrawList_) {
          if (layoutEachFrame_) UpdateLayout();
          return;
        }
        Build();
        // Tested again because keepDrawList_ alone also leads here, and calling an empty
        // std::function throws.
        if (sink_) sink_(list_);
      },
      -10);
  touch_ = &engine_.Service<TouchInput>();
  touch_->SetOverUiTest([this](Vec2 p) { return IsOverUi(p); });
  touchTokens_[0] = touch_->fingerDown.Add([this](const Finger& f) { PointerDown(f.index, f.screenPosition); });
  touchTokens_[1] = touch_->fingerSet.Add([this](const Finger& f) { PointerMove(f.index, f.screenPosition); });
  touchTokens_[2] = touch_->fingerUp.Add([this](const Finger& f) { PointerUp(f.index, f.screenPosition); });
}

UiSystem::~UiSystem() {
  engine_.RemoveHook(renderHook_);
  // The touch layer is older than this service (made in its constructor), so it is still alive here.
  if (touch_) {
    // The test and the three handlers capture this, so they must be gone before the object is.
    touch_->SetOverUiTest(nullptr);
    touch_->fingerDown.Remove(touchTokens_[0]);
    touch_->fingerSet.Remove(touchTokens_[1]);
    touch_->fingerUp.Remove(touchTokens_[2]);
  }
}

void UiSystem::AddCanvas(Canvas& canvas) {
  for (auto& c : canvases_) {
    if (c.Get() == &canvas) return;
  }
  canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // Dead references are swept out in the same pass. The rest keep their order, which canvases()
  // relies on for ties.
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; }),
                  canvases_.end());
}

std::vector<Canvas*> UiSystem::canvases() {
  std::vector<Canvas*> out;
  for (auto& r : canvases_) {
    Canvas* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A canvas inside another is laid out as part of it.
    Transform* parent = c->transform().parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>(true)) continue;
    out.push_back(c);
  }
  // Stable, so equal orders keep registration order: A, B, C with orders 5, 0, 5 come out as B, A,
  // C.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UiSystem::Traverse(const Visitor& visit) {
  const Vec2 screen(Screen::width(), Screen::height());
  for (Canvas* canvas : canvases()) {
    GameObject& g = canvas->gameObject();
    const float scale = canvas->scaleFactor();
    RectTransform& root = RectTransform::Ensure(g);
    root.ComputeAsCanvasRoot(screen, scale);
    GroupState state;
    for (const auto& c : g.components()) {
      auto* cg = c->IsAlive() ? GameObject::As<CanvasGroup>(c.get()) : nullptr;
      if (!cg || !cg->enabled()) continue;
      // Alphas multiply down the tree, so 0.5 inside 0.5 draws at 0.25. ignoreParentGroups is not
      // looked at here, as a root starts from the default state.
      state.alpha *= cg->alpha;
      state.blocksRaycasts = state.blocksRaycasts && cg->blocksRaycasts;
    }
    visit(g, &root, state);
    VisitChildren(g, root.rect(), root.localToScreen(), scale, state, visit);
  }
}

// The state is taken by value, so a group's changes reach its own subtree and not its siblings.
void UiSystem::Visit(GameObject& g, const UiRect& parentRect, const Mat3& parentM, float scale, GroupState state,
                     const Visitor& visit) {
  // Ends the whole branch: nothing below is placed, drawn or hit, and old rectangles stay as they
  // were.
  if (!g.activeSelf()) return;
  RectTransform* rt = g.GetComponent<RectTransform>();
  if (rt) rt->ComputeLayout(parentRect, parentM, scale);
  for (const auto& c : g.components()) {
    auto* cg = c->IsAlive() ? GameObject::As<CanvasGroup>(c.get()) : nullptr;
    if (!cg || !cg->enabled()) continue;
    // Reset before this group's own values apply: under a parent at 0.5, a group of 0.8 gives 0.8,
    // not 0.4.
    if (cg->ignoreParentGroups) state = GroupState{};
    state.alpha *= cg->alpha;
    state.blocksRaycasts = state.blocksRaycasts && cg->blocksRaycasts;
  }
  visit(g, rt, state);
  // An object without a RectTransform passes its parent's rect through to its children.
  VisitChildren(g, rt ? rt->rect() : parentRect, rt ? rt->localToScreen() : parentM, scale, state, visit);
}

void UiSystem::VisitChildren(GameObject& g, const UiRect& rect, const Mat3& m, float scale, const GroupState& state,
                             const Visitor& visit) {
  const auto& kids = g.transform().children();
  if (kids.empty()) return;
  LayoutGroup* group = g.GetComponent<LayoutGroup>();
  if (group && group->isActiveAndEnabled()) {
    // Arrange must run before the children are visited, because Visit computes their rectangles.
    // Inactive children are left out of the list it gets.
    std::vector<RectTransform*> placed;
    for (Transform* k : kids) {
      if (!k->gameObject().activeSelf()) continue;
      if (RectTransform* krt = k->gameObject().GetComponent<RectTransform>()) placed.push_back(krt);
    }
    group->Arrange(rect, placed);
  }
  // Children may be added or removed by callbacks elsewhere; walk a copy, kept on the walk stack (by index:
  // deeper levels push theirs behind it and may move it).
  const size_t begin = walk_.size();
  // With three children this level holds slots 0 to 2. The first child's own two take 3 and 4 and
  // are dropped again before slot 1 is visited.
  walk_.insert(walk_.end(), kids.begin(), kids.end());
  const size_t end = walk_.size();
  // Trims the stack on every way out, exceptions included. The vector keeps its capacity, so later
  // walks reuse the storage.
  struct Pop {
    std::vector<Transform*>& walk;
    size_t to;
    ~Pop() { walk.resize(to); }
  } pop{walk_, begin};
  for (size_t i = begin; i < end; ++i) Visit(walk_[i]->gameObject(), rect, m, scale, state, visit);
}

void UiSystem::UpdateLayout() {
  Traverse([](GameObject&, RectTransform*, const GroupState&) {});
}

void UiSystem::Build() {
  // A font atlas that fills up mid-build leaves earlier glyphs pointing at old places: build once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // If the count has moved by the end of the walk, the list is cleared and rebuilt. The second
    // result is kept even if the count moved again.
    uint64_t resets = Font::totalAtlasResets();
    list_.Clear();
    UiMesh mesh(list_);
    Traverse([&](GameObject& g, RectTransform* rt, const GroupState& state) {
      // Skips only this object's graphics. The walk still goes on to its children, where a group
      // that ignores its parents can be visible.
      if (!rt || state.alpha <= 0) return;
      for (Graphic* graphic : g.GetComponents<Graphic>()) {
        if (graphic->isActiveAndEnabled()) graphic->Populate(mesh, *rt, state.alpha);
      }
    });
    if (Font::totalAtlasResets() == resets) break;
  }
}

const UiDrawList& UiSystem::BuildDrawList() {
  Build();
  return list_;
}

namespace {
// Depth first, testing the object itself before its children, so a canvas can be found by its own
// name.
GameObject* FindByName(GameObject& g, std::string_view name) {
  if (!g.activeInHierarchy()) return nullptr;
  if (g.name() == name) return &g;
  for (Transform* k : g.transform().children()) {
    if (GameObject* found = FindByName(k->gameObject(), name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* UiSystem::FindElement(std::string_view nameOrPath) {
  for (Canvas* canvas : canvases()) {
    GameObject& root = canvas->gameObject();
    // A slash means a path from the canvas object; otherwise the whole tree is searched by name. A
    // path that ends at an inactive object moves on to the next canvas.
    if (nameOrPath.find('/') != std::string_view::npos) {
      Transform* t = root.transform().Find(nameOrPath);
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    } else if (GameObject* found = FindByName(root, nameOrPath)) {
      return found;
    }
  }
  return nullptr;
}

// Walks everything without stopping early, since the last match is the topmost. The walk also lays
// out, so the point is tested against current places.
Graphic* UiSystem::Raycast(Vec2 p) {
  Graphic* hit = nullptr;
  Traverse([&](GameObject& g, RectTransform* rt, const GroupState& state) {
    // Alpha is not tested, so a fully faded graphic can still be hit unless its group stops
    // blocking. Children are tested even where they stick out of this rectangle.
    if (!rt || !state.blocksRaycasts || !rt->ContainsScreenPoint(p)) return;
    for (Graphic* graphic : g.GetComponents<Graphic>()) {
      if (graphic->raycastTarget && graphic->isActiveAndEnabled()) hit = graphic;  // later draws on top
    }
  });
  return hit;
}

}  // namespace engine
