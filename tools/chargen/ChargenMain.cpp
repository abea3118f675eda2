// chargen [assets folder]: writes the cheerleader's skin (characters/Cheerleader.skin), her template
// (characters/Cheerleader.json) and her clips
// (clips/cheer-*.json, clips/CheerPoses.json) into the assets folder (default: the source tree's). The
// outputs are committed; run it again after changing a table under tools/chargen.
// chargen --preview FILE.png: renders her poses offscreen instead (see ChargenPreview).

#include <cstdio>
#include <filesystem>
#include <string>

#include "cheer/CheerComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "toolkit/ragdoll/RagdollComponents.h"
#include "tools/chargen/CharacterFiles.h"
#include "tools/chargen/ChargenPreview.h"

int main(int argc, char** argv) {
  std::filesystem::path out = std::filesystem::path(BW_SOURCE_DIR) / "assets";
  std::filesystem::path preview;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::printf("usage: chargen [assets folder] | chargen --preview FILE.png\n");
      return 0;
    }
    if (arg == "--preview" && i + 1 < argc) {
      preview = argv[++i];
      continue;
    }
    out = arg;
  }
  engine::RegisterAnimComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  QuorvinExtra::RegisterRagdollComponents();
  CheerComponents::Register();
  if (!preview.empty()) return chargen::ChargenPreview::Render(preview) ? 0 : 1;

  engine::Engine engine;
  engine::Assets::SetRoot(out);

  engine::LoadReport report;
  const int failures = chargen::CharacterFiles::WriteAll(out, report);
  std::printf("chargen: wrote the cheerleader into %s\n", out.string().c_str());
  // Anything reported means the template lost a component or a field: worth a failing exit.
  return failures == 0 && report.issues().empty() ? 0 : 1;
}
