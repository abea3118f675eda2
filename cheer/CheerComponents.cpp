/*
 * Ties the type names used in template data to the classes that implement them, so each string is
 * a data key: a template that spells a name differently will not find its class here.
 */
#include "cheer/CheerComponents.h"

#include "cheer/CheerBodypart.h"
#include "cheer/CheerLook.h"
#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/assets/ComponentRegistry.h"
#include "toolkit/AnimatorWrapper.h"

void CheerComponents::Register() {
  engine::ComponentRegistry::Register<QuorvinExtra::AnimatorWrapper>("AnimatorWrapper");
  engine::ComponentRegistry::Register<CheerBodypart>("CheerBodypart");
  engine::ComponentRegistry::Register<CheerRig>("CheerRig");
  engine::ComponentRegistry::Register<Cheerleader>("Cheerleader");
  engine::ComponentRegistry::Register<CheerFace>("CheerFace");
  engine::ComponentRegistry::Register<CheerPonytail>("CheerPonytail");
}
