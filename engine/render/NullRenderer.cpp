/*
 * Only the frame count changes here; queue, stats and texture stay untouched.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::Render(const RenderQueue&, RenderStats&) { ++frames_; }

bool NullRenderer::Capture(Texture&) { return false; }

}  // namespace engine
