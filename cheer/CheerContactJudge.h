#pragma once
// The contact rules of one cheerleader: from her rig state, the object a limb touched and the limb, whether
// the contact is a jump-in on a device (or a refused or skipped one), a fall, a crash into the stack, a
// landing on the stack or a collectible eaten. Each judged contact goes into her collision history. Owned
// by the cheerleader (`Cheerleader::contacts()`); her limbs report to it.

#include <vector>

#include "cheer/CheerRig.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Component;
struct Collision;
}  // namespace engine

class CheerBodypart;
class Cheerleader;
class LevelObject;

class CheerContactJudge {
 public:
  /// One judged contact.
  struct CollisionHistoryData {
    /// The limb that made the contact.
    engine::Ref<CheerBodypart> bodypart;
    /// The rig state at the time.
    CheerRig::State rigState = CheerRig::State::Idle;
    /// A device ignored this contact.
    bool isSkipped = false;
    /// The contact made her fall.
    bool isFall = false;
    /// Declared for the loss tips; never set.
    bool isFallSlideStop = false;
    /// She crashed into the stack.
    bool isCrash = false;
    /// She landed on the stack.
    bool isStack = false;
    /// The device or stacked cheerleader touched.
    engine::Ref<LevelObject> hitObject;
    /// The Ground or FakeGround touched.
    engine::Ref<engine::Component> groundObject;
  };

  explicit CheerContactJudge(Cheerleader& cheer) : cheer_(cheer) {}
  CheerContactJudge(const CheerContactJudge&) = delete;
  CheerContactJudge& operator=(const CheerContactJudge&) = delete;

  const std::vector<CollisionHistoryData>& collisionHistories() const { return collisionHistories_; }
  /// A fresh attempt: the history starts empty.
  void ClearHistory() { collisionHistories_.clear(); }

  /// A limb started touching another collider.
  void OnBodypartCollision(CheerBodypart& part, const engine::Collision& collision);
  /// A limb entered a trigger.
  void OnBodypartTrigger(CheerBodypart& part, engine::Collider& collider);

 private:
  bool FlippingContact(CheerBodypart& part, const engine::Collision& collision);
  bool CrashContact(CheerBodypart& part, const engine::Collision& collision);
  bool EdibleTest(CheerBodypart& part, engine::Collider& collider);
  void StackTest(CheerBodypart& part, engine::Collider& collider);
  // A history entry for a contact of `part` now.
  CollisionHistoryData Entry(CheerBodypart& part) const;
  void AddHistory(CollisionHistoryData entry);

  Cheerleader& cheer_;
  std::vector<CollisionHistoryData> collisionHistories_;
};
