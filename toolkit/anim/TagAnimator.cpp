/*
 * Plays sprite sequences on an image and keeps a shared record of each in liveAnimations while it
 * runs. DoAnimate lists the record and starts the FlipBook routine, which at its end passes the
 * record's guid to Finish; that unlists the record and calls onFinished. StopAnimation cancels the
 * routine instead, so Finish is not reached.
 */
#include "toolkit/anim/TagAnimator.h"

#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace QuorvinExtra {
namespace {

// A fresh random identifier in the usual 8-4-4-4-12 form.
std::string NewGuid() {
  static std::random_device device;
  std::uniform_int_distribution<int> hex(0, 15);
  std::string guid;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) guid += '-';
    guid += "0123456789abcdef"[hex(device)];
  }
  return guid;
}

}  // namespace

void LiveTaggedAnimation::Stop(bool alsoFinished) {
  if (TagAnimator* a = animator.Get()) {
    for (const auto& live : a->liveAnimations) {
      // Only a raw this is at hand, so the list is searched for the shared pointer that
      // StopAnimation takes. A record that has already finished is no longer listed, and nothing
      // happens.
      if (live.get() == this) {
        a->StopAnimation(live, alsoFinished);
        return;
      }
    }
  }
}

std::shared_ptr<LiveTaggedAnimation> TagAnimator::Animate(ITagAnimated& ia, const std::string& tag, float time) {
  // ITagAnimated is not itself a component, so the cast crosses over to the component side of the
  // same object to reach its game object.
  auto* component = dynamic_cast<engine::Component*>(&ia);
  if (!component) return nullptr;
  TagAnimator* animator = component->gameObject().GetComponentInChildren<TagAnimator>();
  return animator ? animator->DoAnimate(ia, tag, time) : nullptr;
}

std::shared_ptr<LiveTaggedAnimation> TagAnimator::DoAnimate(ITagAnimated& ia, const std::string& tag, float time) {
  if (time < 0) return nullptr;
  engine::Image* image = ia.Renderer();
  if (!image) return nullptr;
  auto it = std::find_if(animations.begin(), animations.end(), [&](const TaggedAnimation& a) { return a.tag == tag; });
  if (it == animations.end() || it->sprites.empty()) return nullptr;
  auto live = std::make_shared<LiveTaggedAnimation>();
  live->animator = this;
  live->tag = tag;
  live->time = time;
  live->animated = &ia;
  live->guid = NewGuid();
  liveAnimations.push_back(live);
  // Started last: a one-frame book finishes inside the call, and its record must already be listed.
  live->handle = StartRoutine(FlipBook(it->sprites, engine::Ref<engine::Component>(image), time, live->guid));
  return live;
}

// Sprites and guid are taken by value because the routine outlives the call that starts it, and
// animations may change between frames.
engine::Routine TagAnimator::FlipBook(std::vector<std::shared_ptr<engine::Sprite>> sprites,
                                      engine::Ref<engine::Component> image, float time, std::string guid) {
  // n frames have n - 1 gaps, so the last one appears when the time is up: 5 frames over 0.4 s
  // change every 0.1 s. A single frame has no gap and would divide by zero.
  const float step = sprites.size() > 1 ? time / static_cast<float>(sprites.size() - 1) : 0;
  for (size_t i = 0; i < sprites.size(); ++i) {
    // The image can be destroyed during a wait; the frames are then skipped, but the timing runs
    // on and Finish still gets called.
    if (auto* img = dynamic_cast<engine::Image*>(image.Get())) img->sprite = sprites[i];
    if (i + 1 < sprites.size()) co_await engine::Wait::Seconds(step);
  }
  Finish(guid);
}

void TagAnimator::Finish(const std::string& guid) {
  auto it = std::find_if(liveAnimations.begin(), liveAnimations.end(), [&](const auto& l) { return l->guid == guid; });
  if (it == liveAnimations.end()) return;
  // This copy keeps the record alive after the erase. Erasing before the callback lets onFinished
  // start another animation without disturbing the iterator.
  std::shared_ptr<LiveTaggedAnimation> live = *it;
  liveAnimations.erase(it);
  if (live->onFinished) live->onFinished();
}

// Repeats are kept: a tag carried by two components appears twice.
std::vector<std::string> TagAnimator::GetTags() const {
  std::vector<std::string> tags;
  for (const ITagAnimated* ia : gameObject().GetComponents<ITagAnimated>()) {
    for (const std::string& t : ia->Tags()) tags.push_back(t);
  }
  return tags;
}

void TagAnimator::StopAnimation(const std::shared_ptr<LiveTaggedAnimation>& lta, bool alsoFinished) {
  if (!lta) return;
  if (alsoFinished && lta->onFinished) lta->onFinished();
  StopRoutine(lta->handle);
  liveAnimations.erase(std::remove(liveAnimations.begin(), liveAnimations.end(), lta), liveAnimations.end());
}

}  // namespace QuorvinExtra
