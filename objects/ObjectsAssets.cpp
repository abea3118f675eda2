#include "objects/ObjectsAssets.h"

#include "engine/assets/ComponentRegistry.h"
#include "objects/FakeGround.h"
#include "objects/Ground.h"
#include "objects/HitCushion.h"
#include "objects/Hoop.h"
#include "objects/IndicatorLine.h"
#include "objects/JumpBar.h"
#include "objects/SwingBar.h"
#include "objects/Trampoline.h"

void ObjectsAssets::Register() {
  engine::ComponentRegistry::Register<Trampoline>("Trampoline");
  engine::ComponentRegistry::Register<SwingBar>("SwingBar");
  engine::ComponentRegistry::Register<Ground>("Ground");
  engine::ComponentRegistry::Register<FakeGround>("FakeGround");
  engine::ComponentRegistry::Register<IndicatorLine>("IndicatorLine");
  engine::ComponentRegistry::Register<JumpBar>("JumpBar");
  engine::ComponentRegistry::Register<HitCushion>("HitCushion");
  engine::ComponentRegistry::Register<Hoop>("Hoop");
}
