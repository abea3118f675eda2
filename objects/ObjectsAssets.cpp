/*
 * Ties the type names found in templates to the component classes that stand for them. Register is
 * one flat list in which no entry uses the result of another, and it has to run before a template
 * naming one of these types is loaded.
 */
#include "objects/ObjectsAssets.h"

#include "engine/assets/ComponentRegistry.h"
#include "objects/CaveCrystal.h"
#include "objects/Coin.h"
#include "objects/CoinChest.h"
#include "objects/FakeGround.h"
#include "objects/FxLifetime.h"
#include "objects/Ground.h"
#include "objects/Hat.h"
#include "objects/HitCushion.h"
#include "objects/Hoop.h"
#include "objects/IndicatorLine.h"
#include "objects/JumpBar.h"
#include "objects/JumpRing.h"
#include "objects/ParticleMeshes.h"
#include "objects/SimpleDecoration.h"
#include "objects/SwingBar.h"
#include "objects/ToonWaterScripts.h"
#include "objects/Trampoline.h"

// The strings are data keys, separate from the C++ names: when a class is renamed, its string must
// stay as it is or existing templates no longer find the type. A new component needs its header
// above and a line here.
void ObjectsAssets::Register() {
  engine::ComponentRegistry::Register<Trampoline>("Trampoline");
  engine::ComponentRegistry::Register<SwingBar>("SwingBar");
  engine::ComponentRegistry::Register<Ground>("Ground");
  engine::ComponentRegistry::Register<FakeGround>("FakeGround");
  engine::ComponentRegistry::Register<IndicatorLine>("IndicatorLine");
  engine::ComponentRegistry::Register<JumpBar>("JumpBar");
  engine::ComponentRegistry::Register<HitCushion>("HitCushion");
  engine::ComponentRegistry::Register<Hoop>("Hoop");
  engine::ComponentRegistry::Register<Coin>("Coin");
  engine::ComponentRegistry::Register<CoinChest>("CoinChest");
  engine::ComponentRegistry::Register<CaveCrystal>("CaveCrystal");
  engine::ComponentRegistry::Register<Hat>("Hat");
  engine::ComponentRegistry::Register<JumpRing>("JumpRing");
  engine::ComponentRegistry::Register<SimpleDecoration>("SimpleDecoration");
  engine::ComponentRegistry::Register<ToonWaterScripts>("ToonWaterScripts");
  engine::ComponentRegistry::Register<ParticleMeshes>("ParticleMeshes");
  engine::ComponentRegistry::Register<FxLifetime>("FxLifetime");
}
