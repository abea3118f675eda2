/*
 * Describes the sound table's slots to the data system and registers the table under its asset
 * name. Each key is tied to one string member, and SoundController reads the same members through
 * pointers, so a slot can name another clip without a change to the player.
 */
#include "services/SoundResources.h"

#include "engine/assets/DataAssetRegistry.h"

// The keys repeat the member names; renaming one here breaks data that still uses the old key.
void SoundResources::Describe(engine::FieldList<SoundResources>& f) {
  using S = SoundResources;
  f.Add("btnTap", &S::btnTap)
      .Add("coinRun", &S::coinRun)
      .Add("ding", &S::ding)
      .Add("positive", &S::positive)
      .Add("negative", &S::negative)
      .Add("swipeHeavy", &S::swipeHeavy)
      .Add("buy", &S::buy)
      .Add("coinEat", &S::coinEat)
      .Add("coinChestEat", &S::coinChestEat)
      .Add("footstep", &S::footstep)
      .Add("jump", &S::jump)
      .Add("flipOne", &S::flipOne)
      .Add("flipJump", &S::flipJump)
      .Add("trampoline", &S::trampoline)
      .Add("crystalShatter", &S::crystalShatter)
      .Add("swingIn", &S::swingIn)
      .Add("swingOut", &S::swingOut)
      .Add("crash", &S::crash)
      .Add("stack", &S::stack)
      .Add("stackWin", &S::stackWin)
      .Add("winDrumRoll", &S::winDrumRoll)
      .Add("winBoom", &S::winBoom)
      .Add("winFlip", &S::winFlip)
      .Add("winFinal", &S::winFinal)
      .Add("winFirework", &S::winFirework)
      .Add("musicMenu", &S::musicMenu)
      .Add("musicPlay", &S::musicPlay);
}

void SoundResources::Register() {
  // A repeated call finds the name already present and registers nothing.
  if (!engine::DataAssetRegistry::Contains(kAssetName))
    engine::DataAssetRegistry::Register<SoundResources>(std::string(kAssetName));
}
