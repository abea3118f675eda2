/*
 * Turns a clip and a time into a pose by building a copy of the character, sampling the clip onto
 * it and reading back the local transform of each active limb the mask allows. Both public ways of
 * making the copy hand it to one shared routine, which owns it from then on and disposes of it
 * whether or not the clip was found.
 */
#include "toolkit/ragdoll/PoseTemplate.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/ClipLibrary.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "toolkit/ObjectExtensions.h"
#include "toolkit/ragdoll/Bodypart.h"

namespace QuorvinExtra {

void PoseTemplate::Describe(engine::FieldList<PoseTemplate>& f) {
  f.Add("name", &PoseTemplate::name)
      .Add("clip", &PoseTemplate::clip)
      .Add("mask", &PoseTemplate::mask)
      .Add("time", &PoseTemplate::time)
      .Add("normalizedTime", &PoseTemplate::normalizedTime);
}

// With normalizedTime on, time 2 on a clip of length 4 samples at 0.5; with it off, at 2. A clip
// of zero length samples at 0, which avoids the division.
float PoseTemplate::SampleTime(float clipLength) const {
  // The pose library's times were authored against this reading of a "normalised" time (a division by
  // the length, not a multiplication); changing it would move every stored pose.
  if (normalizedTime) return clipLength > 0 ? time / clipLength : 0.0f;
  return time;
}

std::optional<Pose> PoseTemplate::CreateFromAnimation(const engine::GameObject& go, bool authoring) const {
  engine::Transform* parent = go.transform().parent();
  return SampleCopy(engine::Instantiate(&go, parent), authoring);
}

std::optional<Pose> PoseTemplate::CreateFromTemplate(std::string_view templateName, bool authoring) const {
  return SampleCopy(engine::Instantiate(templateName, nullptr), authoring);
}

std::optional<Pose> PoseTemplate::SampleCopy(engine::GameObject* copy, bool authoring) const {
  if (!copy) {
    engine::Log::Error("PoseTemplate \"" + name + "\": no character to sample the pose on");
    return std::nullopt;
  }
  std::optional<Pose> pose;
  if (auto c = engine::ClipLibrary::Get(clip)) {
    c->Sample(copy->transform(), SampleTime(c->length));
    // Must run after sampling and before the copy is switched off, because the limb search takes
    // only active objects and would otherwise find none.
    pose = CreateFromInstant(*copy);
  } else {
    engine::Log::Error("PoseTemplate \"" + name + "\": no clip \"" + clip + "\"");
  }
  if (authoring) {
    engine::DestroyImmediate(copy);
  } else {
    // Switched off first so its bodies leave the physics world before any step can see them.
    copy->SetActive(false);
    engine::Destroy(copy);
  }
  return pose;
}

Pose PoseTemplate::CreateFromInstant(const engine::GameObject& go) const {
  Pose pose;
  pose.name = name;
  pose.isManual = false;
  for (const Bodypart* limb : go.GetComponentsInChildren<Bodypart>(false)) {
    const engine::Transform& t = limb->transform();
    // Skips this limb alone; limbs below it are tested by their own paths.
    if (!IsAllowed(go.transform(), t)) continue;
    pose.parts.push_back(PosePart{limb->partName, t.localPosition(), t.localEulerAngles(), t.localRotation()});
  }
  return pose;
}

bool PoseTemplate::IsAllowed(const engine::Transform& root, const engine::Transform& target) const {
  // A target with no path from the root becomes an empty path and is allowed, just like the root
  // itself.
  const std::string path = ObjectExtensions::GetPathFrom(&target, &root).value_or("");
  // The unsigned char parameter keeps isspace defined for bytes above 127 in object names.
  const bool blank = std::all_of(path.begin(), path.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
  if (!mask || blank) return true;
  return mask->Find(path).value_or(true);
}

}  // namespace QuorvinExtra
