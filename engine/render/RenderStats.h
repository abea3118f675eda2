#pragma once
// Counts of one rendered frame, for tests, the developer panel and benchmarks.

namespace engine {

struct RenderStats {
  int meshesVisible = 0;  // mesh draws that passed culling (skinned parts count one each)
  int meshesCulled = 0;   // mesh draws outside the view
  int batches = 0;        // runs of draws sharing mesh and material
  int particles = 0;      // billboards
  int blobShadows = 0;    // shadow discs
  int uiCommands = 0;     // UI draw commands
  int drawCalls = 0;      // GPU draw calls issued (0 for the null renderer)
};

}  // namespace engine
