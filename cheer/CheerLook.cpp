/*
 * Drives how a cheerleader looks: the materials and mouth her skin shows, the swing of her
 * ponytail and the turn of her drawn head towards the camera. CheerLook works directly on her
 * skinned renderer. PonytailSpring simulates the tail's end; CheerPonytail steps it in FixedUpdate
 * and blends the last two swings for drawing, while CheerFace picks an expression in LateUpdate
 * when the rig state changes. Both components draw through Render hooks that write to the shared
 * drawOffsets, and the face has the lower order (993 against 995), so the tail is placed on the
 * head as already turned.
 */
#include "cheer/CheerLook.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "cheer/Cheerleader.h"
#include "engine/assets/FieldList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"

namespace {

constexpr std::array<const char*, 1> kSkinParts = {"Skin"};
constexpr std::array<const char*, 2> kOutfitParts = {"Top", "Skirt"};
// The mouth each expression shows, in the order of CheerLook::Expression.
constexpr std::array<const char*, 4> kMouths = {"Mouth.Smile", "Mouth.Grin", "Mouth.Open", "Mouth.Set"};
constexpr const char* kBrows = "Brows";
constexpr const char* kFocusedBrows = "Brows.Focused";

// Any unit vector at right angles to the unit vector `v`.
engine::Vec3 AtRightAngles(const engine::Vec3& v) {
  // Crossing with a nearly parallel axis would give a vector too short to normalize, so Y replaces
  // X once v leans towards X. For v = (0, -1, 0) the X axis is used and the result is (0, 0, 1).
  const engine::Vec3 other = std::abs(v.x) < 0.9f ? engine::Vec3(1, 0, 0) : engine::Vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

std::span<const char* const> CheerLook::SkinParts() { return kSkinParts; }

std::span<const char* const> CheerLook::OutfitParts() { return kOutfitParts; }

CheerLook::CheerLook(Cheerleader& cheer) : cheer_(cheer) {}

engine::SkinnedMeshRenderer* CheerLook::renderer() const { return cheer_.skinMR.Get(); }

bool CheerLook::SetPartMaterial(const std::string& submesh, std::shared_ptr<engine::Material> material) {
  engine::SkinnedMeshRenderer* r = renderer();
  return r && r->SetSubmeshMaterial(submesh, std::move(material));
}

std::shared_ptr<engine::Material> CheerLook::PartMaterial(const std::string& submesh) const {
  const engine::SkinnedMeshRenderer* r = renderer();
  return r ? r->SubmeshMaterial(submesh) : nullptr;
}

bool CheerLook::SetSkinMaterial(std::shared_ptr<engine::Material> material) {
  bool any = false;
  for (const char* part : kSkinParts) any = SetPartMaterial(part, material) || any;
  return any;
}

bool CheerLook::SetOutfitMaterial(std::shared_ptr<engine::Material> material) {
  bool any = false;
  // The call stands before the ||, so success on the top does not short-circuit past the skirt.
  for (const char* part : kOutfitParts) any = SetPartMaterial(part, material) || any;
  return any;
}

CheerLook::Attachment CheerLook::HeadAttachment() const {
  engine::Transform* hat = cheer_.hatLocator.Get();
  // The head is whatever bone the hat locator hangs from; CheerFace::Draw finds it the same way,
  // so moving the locator to another bone changes both.
  engine::Transform* head = hat ? hat->parent() : nullptr;
  if (!head) return {};
  return {engine::Ref<engine::Transform>(head), hat->localPosition()};
}

bool CheerLook::SetExpression(Expression e) {
  engine::SkinnedMeshRenderer* r = renderer();
  if (!r) return false;
  bool any = false;
  // The expression's number is the index into kMouths: Surprise is 2 and shows "Mouth.Open". The
  // other mouths are hidden in the same pass.
  for (size_t i = 0; i < kMouths.size(); ++i)
    any = r->SetSubmeshVisible(kMouths[i], i == static_cast<size_t>(e)) || any;
  // A skin without the focused brows keeps its own.
  if (r->skin() && r->skin()->FindSubmesh(kFocusedBrows) >= 0) {
    r->SetSubmeshVisible(kBrows, e != Expression::Focused);
    r->SetSubmeshVisible(kFocusedBrows, e == Expression::Focused);
  }
  return any;
}

CheerLook::Expression CheerLook::expression() const {
  const engine::SkinnedMeshRenderer* r = renderer();
  if (!r) return Expression::Smile;
  for (size_t i = 0; i < kMouths.size(); ++i) {
    // The submesh is looked up first, so a mouth the skin lacks is not taken for the one shown.
    if (r->skin() && r->skin()->FindSubmesh(kMouths[i]) >= 0 && r->SubmeshVisible(kMouths[i]))
      return static_cast<Expression>(i);
  }
  return Expression::Smile;
}

// ---- The ponytail ----------------------------------------------------------------------------------------

PonytailSpring::PonytailSpring(const engine::Vec3& pivot, const engine::Vec3& reach, Settings settings)
    : pivot_(pivot), reach_(reach), length_(glm::length(reach)), settings_(settings) {}

engine::Vec3 PonytailSpring::Target(const engine::Vec3& headPosition, const engine::Quat& headRotation) const {
  // Raised by the sag gravity gives it standing, so she stands with the tail at its rest.
  const float sag = settings_.stiffness > 0 ? settings_.gravity / settings_.stiffness : 0.0f;
  // The sag is added in head space, so it cancels gravity only while the head is upright. With the
  // defaults it is 9.81 / 110 = 0.089 m; upside down it points towards the ground and adds to
  // gravity's pull.
  return headPosition + headRotation * (pivot_ + reach_ + engine::Vec3(0, sag, 0));
}

void PonytailSpring::Reset(const engine::Vec3& headPosition, const engine::Quat& headRotation) {
  started_ = true;
  headPosition_ = headPosition;
  headRotation_ = headRotation;
  lag_ = 0;
  // The end starts at the plain rest, below Target() by the sag. Over that distance the spring's
  // pull equals gravity, so an upright tail starts in balance.
  end_ = headPosition + headRotation * (pivot_ + reach_);
  velocity_ = engine::Vec3(0);
  lastTarget_ = Target(headPosition, headRotation);
  targetVelocity_ = engine::Vec3(0);
  swing_ = engine::Quat(1, 0, 0, 0);
}

void PonytailSpring::Step(float seconds, const engine::Vec3& headPosition, const engine::Quat& headRotation) {
  // A head pose that is no pose (a body thrown to infinity) is not followed.
  const float size = headRotation.x * headRotation.x + headRotation.y * headRotation.y +
                     headRotation.z * headRotation.z + headRotation.w * headRotation.w;
  // One sum tests three coordinates, as an infinity or NaN in any of them makes it non-finite.
  // Returning here keeps the last good pose and drops this call's time.
  if (!std::isfinite(headPosition.x + headPosition.y + headPosition.z) || !std::isfinite(size) || size < 0.25f) return;
  // Written as a negation so that a NaN time also starts the tail over.
  if (!started_ || !(seconds >= 0) || glm::length(headPosition - headPosition_) > kJump) {
    Reset(headPosition, headRotation);
    return;
  }
  // No time passed: the new pose is taken over without simulating, and the division by seconds
  // below is avoided.
  if (seconds <= 0) {
    headPosition_ = headPosition;
    headRotation_ = headRotation;
    return;
  }
  // Sub-steps end at fixed times after the last reset; each sees the head where it was then, between the
  // pose of the last call and this one.
  const engine::Vec3 fromPosition = headPosition_;
  const engine::Quat fromRotation = headRotation_;
  // First sub-step end, counted from the start of this call. With lag_ at 0.001 and seconds at
  // 0.02, sub-steps end at 0.00317, 0.00733, 0.0115, 0.01567 and 0.01983, which leaves a lag of
  // 0.00017 for the next call.
  float at = kSubstep - lag_;
  // The small tolerance keeps rounding from pushing a sub-step that ends exactly with this call
  // into the next one; it is also why t is capped at 1 and lag_ is clamped at 0.
  while (at <= seconds + 1e-7f) {
    const float t = std::min(at / seconds, 1.0f);
    Substep(glm::mix(fromPosition, headPosition, t), glm::slerp(fromRotation, headRotation, t));
    at += kSubstep;
  }
  lag_ = seconds - (at - kSubstep);
  lag_ = std::clamp(lag_, 0.0f, kSubstep);
  headPosition_ = headPosition;
  headRotation_ = headRotation;
}

void PonytailSpring::Substep(const engine::Vec3& headPosition, const engine::Quat& headRotation) {
  const float h = kSubstep;
  const engine::Vec3 target = Target(headPosition, headRotation);
  // The target's own speed, so that damping slows the end only relative to the head and does not
  // drag on a tail carried along steadily.
  targetVelocity_ = (target - lastTarget_) / h;
  lastTarget_ = target;
  const engine::Vec3 accel = settings_.stiffness * (target - end_) - settings_.damping * (velocity_ - targetVelocity_) +
                             engine::Vec3(0, -settings_.gravity, 0);
  // Velocity is updated before position, and the position uses the new value; this order keeps a
  // stepped spring steadier than moving with the old velocity.
  velocity_ += accel * h;
  end_ += velocity_ * h;

  // The tail does not stretch: the end stays at its length from the pivot, inside the swing's cone.
  const engine::Vec3 pivot = headPosition + headRotation * pivot_;
  const engine::Quat toHead = glm::conjugate(headRotation);
  // Measured in the head's frame, where the rest direction is constant, so the cone turns with
  // her.
  engine::Vec3 local = toHead * (end_ - pivot);
  const engine::Vec3 restDir = length_ > 0 ? reach_ / length_ : engine::Vec3(0, -1, 0);
  // An end lying on the pivot has no direction, so the rest direction stands in.
  engine::Vec3 dir = glm::length(local) > 1e-6f ? glm::normalize(local) : restDir;
  const float maxCos = std::cos(glm::radians(settings_.maxAngle));
  bool stopped = false;
  // A smaller cosine means a wider angle. With maxAngle 60 the limit is 0.5; an end 90 degrees off
  // has a dot of 0 and is put back at 0.5 of the rest direction plus 0.866 of the side.
  if (glm::dot(dir, restDir) < maxCos) {
    engine::Vec3 side = dir - restDir * glm::dot(dir, restDir);
    // An end exactly opposite the rest has no side to lean to, so any perpendicular serves.
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : AtRightAngles(restDir);
    dir = restDir * maxCos + side * std::sqrt(std::max(0.0f, 1.0f - maxCos * maxCos));
    stopped = true;
  }
  end_ = pivot + headRotation * (dir * length_);
  const engine::Vec3 radial = headRotation * dir;
  engine::Vec3 relative = velocity_ - targetVelocity_;
  // Speed along the tail is removed, since its length is fixed and the spring would otherwise keep
  // building it up.
  relative -= radial * glm::dot(relative, radial);
  // At the cone's edge the end moves with its target; leftover outward speed would press against
  // the limit in the next sub-step.
  if (stopped) relative = engine::Vec3(0);
  velocity_ = targetVelocity_ + relative;
  swing_ = glm::normalize(engine::math::FromToRotation(restDir, dir));
}

float PonytailSpring::angle() const {
  // A quaternion and its negative are the same rotation, hence the absolute value; a w of 0.866
  // gives 60 degrees. The clamp keeps rounding from handing acos a value above 1.
  return glm::degrees(2.0f * std::acos(std::clamp(std::abs(swing_.w), 0.0f, 1.0f)));
}

float PonytailSpring::relativeSpeed() const { return glm::length(velocity_ - targetVelocity_); }

void CheerPonytail::Describe(engine::FieldList<CheerPonytail>& f) {
  f.Add("tip", &CheerPonytail::tip)
      .Add("reach", &CheerPonytail::reach)
      .Add("tipShare", &CheerPonytail::tipShare)
      .Add("stiffness", &CheerPonytail::stiffness)
      .Add("damping", &CheerPonytail::damping)
      .Add("gravity", &CheerPonytail::gravity)
      .Add("maxAngle", &CheerPonytail::maxAngle);
}

void CheerPonytail::OnEnable() {
  // The rest is read from the bone as it stands, which is why OnDisable poses it back to no swing:
  // otherwise enabling again would take a swung tail for the rest.
  rest_ = transform().localRotation();
  tipRest_ = tip ? tip->localRotation() : engine::Quat(1, 0, 0, 0);
  // Dropped so that the next FixedUpdate builds a spring from the current fields. Changes to
  // stiffness, damping, gravity, maxAngle or reach while a spring exists have no effect until
  // then.
  spring_.reset();
  previous_ = current_ = engine::Quat(1, 0, 0, 0);
  engine_ = engine::Engine::TryCurrent();
  if (engine_)
    hook_ = engine_->AddHook(
        engine::FrameStage::Render, [this] { Draw(); }, kDrawOrder);
}

void CheerPonytail::OnDisable() {
  if (engine_ && hook_) engine_->RemoveHook(hook_);
  engine_ = nullptr;
  hook_ = 0;
  Pose(engine::Quat(1, 0, 0, 0));
}

void CheerPonytail::Pose(const engine::Quat& swing) {
  // The swing multiplies from the left because it is expressed in the head's frame, not the
  // bone's.
  transform().SetLocalRotation(glm::normalize(swing * rest_));
  // The tip bends on top of what it inherits from the bone above: a swing of 60 degrees with
  // tipShare 0.6 adds 36.
  if (engine::Transform* below = tip.Get())
    below->SetLocalRotation(glm::normalize(glm::slerp(engine::Quat(1, 0, 0, 0), swing, tipShare) * tipRest_));
}

void CheerPonytail::FixedUpdate() {
  const engine::Transform* head = transform().parent();
  if (!head) return;
  if (!spring_) {
    // The spring works in head space, so the bone's local position serves as the pivot and reach
    // is turned by the rest rotation.
    spring_ = std::make_unique<PonytailSpring>(transform().localPosition(), rest_ * reach,
                                               PonytailSpring::Settings{stiffness, damping, gravity, maxAngle});
    spring_->Reset(head->position(), head->rotation());
  } else {
    spring_->Step(engine::Time::deltaTime(), head->position(), head->rotation());
  }
  // Shifted before the new swing is read, so Draw has the last two steps to blend between.
  previous_ = current_;
  current_ = spring_->swing();
  Pose(current_);
}

engine::Quat CheerPonytail::DrawnSwing(float alpha) const {
  return glm::normalize(glm::slerp(previous_, current_, std::clamp(alpha, 0.0f, 1.0f)));
}

void CheerPonytail::Draw() {
  engine::RenderSystem* render = engine::RenderSystem::TryCurrent();
  const engine::Transform* head = transform().parent();
  if (!render || !render->collectsThisFrame() || !head || !isActiveAndEnabled()) return;
  const engine::TimeState& t = engine::Time::State();
  // Fraction of a fixed step elapsed since the last one: time 1.03, fixedTime 1.02 and a step of
  // 0.02 give 0.5, drawn halfway between the two swings.
  const float alpha = t.fixedDeltaTime > 0 ? static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime) : 1.0f;
  const engine::Quat swing = DrawnSwing(alpha);
  // Where the head is drawn, then the tail's bones below it at the blended swing.
  const engine::Mat4 headDrawn = render->drawOffsets.DrawMatrix(*head);
  auto local = [](const engine::Vec3& position, const engine::Quat& rotation) {
    return glm::translate(engine::Mat4(1), position) * glm::mat4_cast(rotation);
  };
  const engine::Mat4 tailDrawn = headDrawn * local(transform().localPosition(), glm::normalize(swing * rest_));
  auto add = [&](const engine::Transform& bone, const engine::Mat4& drawn) {
    // Pairs the simulated pose with the drawn one and leaves the transforms alone, so the next
    // fixed step is unaffected by drawing.
    render->drawOffsets.Add(bone, bone.position(), bone.rotation(), engine::Vec3(drawn[3]),
                            glm::normalize(glm::quat_cast(drawn)));
  };
  add(transform(), tailDrawn);
  if (const engine::Transform* below = tip.Get()) {
    // Must bend the tip as Pose does, or the drawn tail would differ from the simulated one.
    const engine::Quat bend = glm::slerp(engine::Quat(1, 0, 0, 0), swing, tipShare) * tipRest_;
    add(*below, tailDrawn * local(below->localPosition(), glm::normalize(bend)));
  }
}

// ---- The face in flight --------------------------------------------------------------------------------

CheerLook::Expression CheerFace::ForState(CheerRig::State state) {
  switch (state) {
    case CheerRig::State::Jumping:
    case CheerRig::State::Flipping: return CheerLook::Expression::Focused;
    case CheerRig::State::Fallen: return CheerLook::Expression::Surprise;
    // Idle, Running and Stacked end here; no rig state asks for Grin.
    default: return CheerLook::Expression::Smile;
  }
}

void CheerFace::Describe(engine::FieldList<CheerFace>& f) {
  f.Add("maxTurn", &CheerFace::maxTurn).Add("turnTime", &CheerFace::turnTime);
}

void CheerFace::OnEnable() {
  // Only the turn starts over. seen_ and last_ survive, so enabling again in the same state leaves
  // the expression alone.
  weight_ = 0;
  engine_ = engine::Engine::TryCurrent();
  if (engine_)
    hook_ = engine_->AddHook(
        engine::FrameStage::Render, [this] { Draw(); }, kDrawOrder);
}

void CheerFace::OnDisable() {
  if (engine_ && hook_) engine_->RemoveHook(hook_);
  engine_ = nullptr;
  hook_ = 0;
}

void CheerFace::LateUpdate() {
  Cheerleader* cheer = GetComponent<Cheerleader>();
  if (!cheer) return;
  const CheerRig::State state = cheer->rigState();
  const bool flying = state == CheerRig::State::Jumping || state == CheerRig::State::Flipping;
  const float dt = engine::Time::deltaTime();
  if (turnTime > 0 && dt > 0) {
    // The exponential makes the easing independent of the frame rate: a dt equal to turnTime
    // closes 63 percent of the gap, in one frame or in many. With dt at 0 the weight holds.
    weight_ += ((flying ? 1.0f : 0.0f) - weight_) * (1.0f - std::exp(-dt / turnTime));
  } else if (turnTime <= 0) {
    weight_ = flying ? 1.0f : 0.0f;
  }
  // Acts only when the state changes, so an expression set by other code in between is not
  // overwritten every frame.
  if (seen_ && state == last_) return;
  seen_ = true;
  last_ = state;
  CheerLook look(*cheer);
  const CheerLook::Expression now = look.expression();
  // last_ is already updated, so a face kept here or on the next line stays until another state
  // change.
  if (now == CheerLook::Expression::Grin) return;
  if (now == CheerLook::Expression::Surprise && cheer->hasCrashed()) return;
  const CheerLook::Expression wanted = ForState(state);
  if (wanted != now) look.SetExpression(wanted);
}

void CheerFace::Draw() {
  if (weight_ < 1e-3f || !isActiveAndEnabled()) return;
  engine::RenderSystem* render = engine::RenderSystem::TryCurrent();
  const Cheerleader* cheer = GetComponent<Cheerleader>();
  const engine::Transform* hat = cheer ? cheer->hatLocator.Get() : nullptr;
  const engine::Transform* head = hat ? hat->parent() : nullptr;
  const engine::Camera* camera = render ? render->mainCamera() : nullptr;
  if (!render || !render->collectsThisFrame() || !head || !camera) return;
  // Starts from the head as drawn, so the turn adds to the offsets already entered for this frame.
  const engine::Mat4 drawn = render->drawOffsets.DrawMatrix(*head);
  const engine::Vec3 at(drawn[3]);
  const engine::Quat turn0 = glm::normalize(glm::quat_cast(drawn));
  const engine::Vec3 face = turn0 * engine::Vec3(0, 0, 1);
  const engine::Vec3 toCamera = camera->transform().position() - at;
  if (glm::length(toCamera) < 1e-3f) return;
  const engine::Vec3 view = glm::normalize(toCamera);
  const float away = glm::degrees(std::acos(std::clamp(glm::dot(face, view), -1.0f, 1.0f)));
  const engine::Vec3 axis = glm::cross(face, view);
  // Facing the camera exactly, or exactly away, leaves no axis to turn about, and normalizing a
  // zero cross product would give NaN.
  if (away < 0.5f || glm::length(axis) < 1e-4f) return;
  // Turned fully while the face is no more than 120 degrees from the camera; beyond, the turn fades out, as
  // a face that looks nearly straight away cannot be shown by a glance and its turn's axis wanders.
  const float fade = std::clamp((155.0f - away) / 35.0f, 0.0f, 1.0f);
  // At 137.5 degrees away the fade is 0.5, so with maxTurn 40 and full weight she turns 20
  // degrees. The min stops a nearly aligned face from turning past the camera.
  const float angle = std::min(away, maxTurn) * fade * weight_;
  if (angle <= 0) return;
  const engine::Quat turned = glm::normalize(glm::angleAxis(glm::radians(angle), glm::normalize(axis)) * turn0);
  // The position stays as drawn, so the head turns in place.
  render->drawOffsets.Add(*head, head->position(), head->rotation(), at, turned);
}
