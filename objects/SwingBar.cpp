#include "objects/SwingBar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cheer/CheerBodypart.h"
#include "cheer/CheerRigConfig.h"
#include "cheer/Cheerleader.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/GameConfig.h"
#include "game/LevelRoot.h"
#include "toolkit/ragdoll/PartName.h"

namespace {

using engine::Vec3;
using engine::math::kForward;
using engine::math::kRight;
using engine::math::kUp;
using QuorvinExtra::PartName;

// Below this misalignment (degrees) her arms count as pointing at the bar: without it she would jitter.
constexpr float kArmDeadZone = 4;
// Degrees turned per second per degree of arm misalignment.
constexpr float kArmGain = 14;
const Vec3 kLeft{-1, 0, 0};

}  // namespace

void SwingBar::Describe(engine::FieldList<SwingBar>& f) {
  f.Inherit<TrackObject>()
      .Add("barCenter", &SwingBar::barCenter)
      .Add("swingSpeed", &SwingBar::swingSpeed)
      .Add("slideSpeed", &SwingBar::slideSpeed)
      .Add("swingGuide", &SwingBar::swingGuide)
      .Add("swingGuideArrow", &SwingBar::swingGuideArrow);
}

bool SwingBar::SkipCollisionFrom(const CheerBodypart& part) const {
  return part.type() != QuorvinExtra::PartType::Arms;
}

bool SwingBar::AllowJumpInFrom(const CheerBodypart& part) const { return part.type() == QuorvinExtra::PartType::Arms; }

void SwingBar::OnSpawned() { ShowGuide(false); }

void SwingBar::OnJumpIn(Cheerleader& cheer) {
  const bool easy = IsEasyFor(cheer);
  ShowGuide(easy);
  // One cheerleader at a time: a swing left over from an earlier one must not keep steering a body.
  StopSequences();
  const engine::Ref<Cheerleader> ref = &cheer;
  swingRoutine = StartRoutine(Swing(ref, easy));
  tapRoutine = StartRoutine(WatchForRelease(ref));
}

void SwingBar::ThrowAway(Cheerleader& cheer) {
  // Whoever releases her, the swing must stop first: it would otherwise pull her hip back next frame.
  StopSequences();
  TrackObject::ThrowAway(cheer);
  ShowGuide(false);
}

bool SwingBar::IsEasyFor(const Cheerleader& cheer) const {
  const LevelRoot* lr = cheer.levelRoot ? cheer.levelRoot.Get() : levelRoot.Get();
  if (!lr) return false;
  static const GameConfig defaults;
  const GameConfig* config = GameConfig::Instance();
  return lr->levelIndex + 1 <= (config ? config : &defaults)->swingGuideEasyLevel;
}

engine::Vec3 SwingBar::CenterPosition() const { return barCenter ? barCenter->position() : transform().position(); }

void SwingBar::ShowGuide(bool show) {
  if (engine::GameObject* guide = swingGuide.Get()) guide->SetActive(show);
}

void SwingBar::StopSequences() {
  StopRoutine(swingRoutine);
  StopRoutine(tapRoutine);
  swingRoutine = {};
  tapRoutine = {};
}

engine::Routine SwingBar::Swing(engine::Ref<Cheerleader> cheerRef, bool easy) {
  if (!barCenter)
    engine::Log::Warning("SwingBar \"" + gameObject().name() + "\": no barCenter; swinging round the bar's origin");
  engine::Ref<engine::Rigidbody> hipRef;
  std::vector<engine::Ref<engine::Transform>> hands;
  const Cheerleader* cheer = cheerRef.Get();
  if (!cheer) co_return;
  for (const auto& part : cheer->bodyparts()) {
    if (!part) continue;
    if (!hipRef && part->partName == PartName::Hip) hipRef = part->rb;
    if (part->partName == PartName::LeftHand || part->partName == PartName::RightHand) {
      hands.push_back(&part->transform());
    }
  }
  if (!hipRef) {
    engine::Log::Warning("SwingBar \"" + gameObject().name() + "\": the cheerleader has no hip body; nothing to swing");
    co_return;
  }

  const CheerRigConfig& rigConfig = CheerRigConfig::Settings();
  const float targetDistance = rigConfig.bodyLength + rigConfig.armLength;
  Vec3 v = hipRef->position() - CenterPosition();
  const float speed = swingSpeed * (easy ? kEasySpeedFactor : 1.0f);
  // She keeps going the way she came: from behind the bar round under it, from in front of it over it.
  const float dir = engine::math::SignedAngle(kUp, v, kLeft) < 0 ? 1.0f : -1.0f;

  while (cheerRef) {
    engine::Rigidbody* hip = hipRef.Get();
    if (!hip) co_return;
    const float dt = engine::Time::deltaTime();
    const engine::Quat rot = engine::math::AngleAxis(dt * speed * dir, kRight);
    v = rot * v;

    // A hip that grabbed far off spirals onto the circle instead of snapping to it.
    const float a = glm::length(v);
    if (a * a != targetDistance * targetDistance && a > engine::math::kEpsilon) {
      const float step = slideSpeed * dt;
      v *= (a + std::clamp(targetDistance - a, -step, step)) / a;
    }

    if (engine::GameObject* arrow = swingGuideArrow.Get()) {
      arrow->transform().SetEulerAngles(Vec3(engine::math::SignedAngle(kForward, v, kRight), 0, 0));
    }
    hip->SetPosition(CenterPosition() + v);

    // The hand transforms, not their bodies: the kinematic hands only catch up with the hip we just moved
    // at the next physics step, and the alignment must compare one pose.
    if (!hands.empty()) {
      Vec3 sum(0);
      int n = 0;
      for (const auto& hand : hands) {
        if (hand) {
          sum += hand->position();
          ++n;
        }
      }
      if (n > 0) {
        const Vec3 h = sum / static_cast<float>(n) - hip->position();
        const float e = engine::math::SignedAngle(h, -v, kRight);
        if (std::abs(e) > kArmDeadZone) {
          hip->SetRotation(engine::math::AngleAxis(e * dt * kArmGain, kRight) * hip->rotation());
        }
      }
    }
    hip->SetRotation(rot * hip->rotation());

    latestCheerAngle_ = engine::math::SignedAngle(kForward, Vec3(0, v.y, v.z), kRight);
    co_await engine::Wait::NextFrame();
  }
}

engine::Routine SwingBar::WatchForRelease(engine::Ref<Cheerleader> cheerRef) {
  co_await engine::Wait::Seconds(kTapLockSeconds);
  // Taps made while she was grabbing the bar must not let her go the moment the lock ends.
  if (Cheerleader* cheer = cheerRef.Get()) cheer->BeginTapQueue();
  while (Cheerleader* cheer = cheerRef.Get()) {
    if (cheer->TakeUserTap()) {
      StopSequences();
      ThrowAway(*cheer);
      co_return;
    }
    co_await engine::Wait::NextFrame();
  }
}
