#pragma once
// The engine's UI service: lays out every canvas, builds the frame's draw list at FrameStage::Render
// (order -10) and hands it to a sink (the renderer), answers whether a screen point lies over the UI,
// and routes touches from the touch layer to buttons and other pointer handlers.
//
// It also holds the fallback table of named operations, for buttons whose screen binds none.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiOperationTarget.h"
#include "engine/ui/UiPointerDispatcher.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class TouchInput;

class UiSystem : public EngineService, public UiOperationTarget {
 public:
  /// Receives each frame's draw list (screen pixels, origin top-left); valid during the call only.
  using Sink = std::function<void(const UiDrawList&)>;

  /// Hooks into the frame and connects to the engine's touch layer (hit test and pointer events).
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// Sets where the draw list goes each frame (empty: it is built and kept, for tests and tools).
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  /// Without a sink, whether each frame still builds the draw list (default) or only lays the canvases
  /// out: runs that draw nothing and read no list (the level bot's attempts) skip the meshing.
  void SetKeepDrawList(bool keep) { keepDrawList_ = keep; }
  /// Without a sink or a kept draw list, whether the canvases are still laid out every frame (default),
  /// or only when a touch is hit-tested (which lays them out first): a run that shows nothing and reads
  /// no element's place (a headless run) skips the walk.
  void SetLayoutEachFrame(bool each) { layoutEachFrame_ = each; }
  /// Whether the canvases are laid out every frame (else read an element's place after UpdateLayout).
  bool laysOutEachFrame() const { return layoutEachFrame_ || sink_ || keepDrawList_; }

  /// Places every element of every canvas for the current screen size.
  void UpdateLayout();
  /// Lays out and rebuilds the draw list now, and returns it.
  const UiDrawList& BuildDrawList();
  /// The draw list built last.
  const UiDrawList& drawList() const { return list_; }

  /// The topmost graphic that catches touches at a screen point (pixels, origin top-left), or null.
  Graphic* Raycast(Vec2 screenPoint);
  /// True when a screen point lies over a UI element that catches touches.
  bool IsOverUi(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

  /// Pointer input, normally fed from the touch layer (finger index = pointer id).
  void PointerDown(int pointerId, Vec2 screenPoint) { pointers_.Down(pointerId, screenPoint); }
  void PointerMove(int pointerId, Vec2 screenPoint) { pointers_.Move(pointerId, screenPoint); }
  void PointerUp(int pointerId, Vec2 screenPoint) { pointers_.Up(pointerId, screenPoint); }

  /// The first active element named `name`, or at a path below a canvas ("Panel/Continue"), over the
  /// canvases in draw order; null when there is none. Headless scripts press buttons by name through it.
  GameObject* FindElement(std::string_view nameOrPath);

  /// Canvases register themselves while enabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  /// Root canvases in draw order (lowest sortingOrder first).
  std::vector<Canvas*> canvases();

 private:
  struct GroupState {
    float alpha = 1;
    bool blocksRaycasts = true;
  };
  using Visitor = std::function<void(GameObject&, RectTransform*, const GroupState&)>;
  void Traverse(const Visitor& visit);
  void VisitChildren(GameObject& g, const UiRect& rect, const Mat3& m, float scale, const GroupState& state,
                     const Visitor& visit);
  void Visit(GameObject& g, const UiRect& parentRect, const Mat3& parentM, float scale, GroupState state,
             const Visitor& visit);
  void Build();

  Engine& engine_;
  int renderHook_ = 0;
  TouchInput* touch_ = nullptr;
  int touchTokens_[3] = {0, 0, 0};
  std::vector<Ref<Canvas>> canvases_;
  UiDrawList list_;
  Sink sink_;
  bool keepDrawList_ = true;
  bool layoutEachFrame_ = true;
  // The children still to visit, level by level (each level walks a copy of its children at the end).
  std::vector<Transform*> walk_;
  UiPointerDispatcher pointers_;
};

}  // namespace engine
