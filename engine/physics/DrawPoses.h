#pragma once
// What the renderer draws of rigid bodies between fixed steps. Physics steps at 50 Hz and frames come at
// their own rate, so a body drawn where the last step left it stands still for some frames and jumps on
// others. Each interpolating body keeps the poses of its last two steps, and just before the frame is
// drawn the renderer is told to draw it (and what rides on it) at their blend, at the fraction of a step
// the frame's time has run past the last step. The transforms are never touched, so game code, the
// physics and the level results see only simulated values. The drawn pose lags the simulation by up to
// one step. A body that someone moved since its last step (a teleport, a placement, a tween on a
// kinematic body) is drawn where it is, so nothing smears across a jump.

#include <vector>

#include "engine/math/Types.h"

namespace engine {

class DrawOffsets;
class Rigidbody;

class DrawPoses {
 public:
  /// Render hook order of the blend: before the frame is collected (RenderSystem draws at 1000).
  static constexpr int kBlendOrder = 990;

  /// Before a step of `h` seconds, while the change flags still tell who moved: a simulated body moved by
  /// someone else starts its history afresh; a kinematic body's step pose is its transform now.
  static void BeforeStep(const std::vector<Rigidbody*>& bodies, float h);
  /// After a step: simulated bodies shift their history by the pose just written.
  static void AfterStep(const std::vector<Rigidbody*>& bodies);
  /// Drops every body's history: steps that nothing draws keep none (a headless run), and the first step
  /// drawn again starts each body afresh.
  static void Forget(const std::vector<Rigidbody*>& bodies);

  /// Replaces `out` with the blends at `alpha` (0 = the previous step, 1 = the last one; clamped) of the
  /// interpolating bodies among `bodies` that moved between their last two steps.
  void Blend(const std::vector<Rigidbody*>& bodies, float alpha, DrawOffsets& out);
  /// Bodies drawn blended in the last Blend.
  int blendedCount() const { return blended_; }

 private:
  int blended_ = 0;
};

}  // namespace engine
