/*
 * Binds a ragdoll limb to its physics components, guesses its bone from the object's name, and
 * sets its drive and kinematic state or adds up its mass. Awake and Setup both go through
 * BindParts, which fills only unset references: Awake keeps those already set, while Setup clears
 * them first to search afresh. Later calls read these references and skip the work that needs an
 * unset one.
 */
#include "toolkit/ragdoll/Bodypart.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "toolkit/StringUtils.h"

namespace QuorvinExtra {

void Bodypart::CustomJointDrive::Describe(engine::FieldList<CustomJointDrive>& f) {
  f.Add("spring", &CustomJointDrive::spring)
      .Add("damp", &CustomJointDrive::damp)
      .Add("maxForce", &CustomJointDrive::maxForce);
}

void Bodypart::Describe(engine::FieldList<Bodypart>& f) { f.Add("partName", &Bodypart::partName); }

void Bodypart::Awake() {
  startPosition_ = transform().localPosition();
  startRotation_ = transform().localRotation();
  BindParts();
}

void Bodypart::BindParts() {
  if (!rb) rb = gameObject().GetComponent<engine::Rigidbody>();
  if (!joint) joint = gameObject().GetComponent<engine::ConfigurableJoint>();
  if (!col) col = gameObject().GetComponentInChildren<engine::Collider>(false);
}

void Bodypart::Setup() {
  rb.Reset();
  joint.Reset();
  col.Reset();
  BindParts();
  TryMatchPart();
}

PartName Bodypart::MatchPartName(std::string_view objectName) {
  const size_t cut = objectName.find('_');
  // Just the first '_' counts: "doll_arm_l" is compared as "arm_l".
  const std::string_view text = cut == std::string_view::npos ? objectName : objectName.substr(cut + 1);
  PartName best = PartName::None;
  // Starting at the maximum lets the first name win at once, so even a poor match yields the
  // nearest table entry.
  size_t bestDistance = std::numeric_limits<size_t>::max();
  for (const auto& [value, name] : engine::EnumNames<PartName>::kNames) {
    const size_t d = StringUtils::LevenshteinDistance(text, name);
    if (d < bestDistance) {  // strict: the bone declared first keeps a tie
      best = value;
      bestDistance = d;
    }
  }
  return best;
}

void Bodypart::TryMatchPart() { partName = MatchPartName(gameObject().name()); }

void Bodypart::SetSlerpDrive(const CustomJointDrive& drive) {
  if (engine::ConfigurableJoint* j = joint.Get()) j->slerpDrive = drive.ToJointDrive();
}

float Bodypart::CalculateMass(bool includeSelf, bool includeChild) const {
  float m = 0;
  engine::Rigidbody* own = rb.Get();
  if (includeChild && own) {
    for (Bodypart* child : gameObject().GetComponentsInChildren<Bodypart>(false)) {
      engine::ConfigurableJoint* j = child->joint.Get();
      // The search reaches deeper limbs too; those jointed directly to this body count here, and
      // the recursion below adds the rest, so a grandchild is not counted twice.
      if (child == this || !j || j->connectedBody.Get() != own) continue;
      if (engine::Rigidbody* body = child->rb.Get()) m += body->mass() * j->massScale;
      // Scales do not multiply down the chain: a 3 kg limb with a 2 kg child at scale 1.5 and a 1
      // kg grandchild at scale 1 totals 3 + 3 + 1 = 7 kg.
      m += child->CalculateMass(false, true);
    }
  }
  if (includeSelf && own) m += own->mass();
  return m;
}

void Bodypart::Solidify(bool b) {
  if (engine::Rigidbody* body = rb.Get()) body->SetKinematic(b);
}

}  // namespace QuorvinExtra
