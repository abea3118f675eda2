#include "engine/input/TouchInput.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

TouchInput::TouchInput(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(FrameStage::Input,
                          [this] { ProcessFrame(static_cast<float>(engine_.time().unscaledDeltaTime)); });
}

TouchInput::~TouchInput() { engine_.RemoveHook(hook_); }

void TouchInput::Enqueue(const Queued& q) { queue_.push_back(q); }

void TouchInput::InjectFingerDown(int index, Vec2 p) {
  if (index < 0) {
    Log::Warning("TouchInput: finger index " + std::to_string(index) + " is negative; the touch is ignored");
    return;
  }
  Enqueue({Kind::Down, index, p});
}

void TouchInput::InjectFingerMove(int index, Vec2 p) { Enqueue({Kind::Move, index, p}); }

void TouchInput::InjectFingerUp(int index, Vec2 p) { Enqueue({Kind::Up, index, p}); }

void TouchInput::InjectFingerUp(int index) { Enqueue({Kind::UpInPlace, index, Vec2(0)}); }

void TouchInput::InjectKey(KeyCode key, bool down) {
  Queued q{Kind::Key};
  q.key = key;
  q.pressed = down;
  Enqueue(q);
}

void TouchInput::InjectReleaseAll() { Enqueue({Kind::ReleaseAll}); }

Finger& TouchInput::Record(int index) {
  auto& slot = records_[index];
  if (!slot) {
    slot = std::make_unique<Finger>();
    slot->index = index;
  }
  return *slot;
}

bool TouchInput::Apply(const Queued& q) {
  switch (q.kind) {
    case Kind::Down: {
      Finger& f = Record(q.index);
      if (f.up) return false;  // it already lifted this frame: its next touch belongs to the next frame
      if (f.set) {
        f.screenPosition = q.position;  // a second "down" without an up: just a move
        return true;
      }
      f.set = true;
      f.down = true;
      f.screenPosition = f.startScreenPosition = f.lastScreenPosition = q.position;
      f.age = 0;
      f.startedOverGui = overUi_ ? overUi_(q.position) : false;
      return true;
    }
    case Kind::Move: {
      auto it = records_.find(q.index);
      if (it != records_.end() && it->second->set) it->second->screenPosition = q.position;
      return true;
    }
    case Kind::Up:
    case Kind::UpInPlace: {
      auto it = records_.find(q.index);
      if (it == records_.end() || !it->second->set) return true;
      Finger& f = *it->second;
      if (q.kind == Kind::Up) f.screenPosition = q.position;
      f.set = false;
      f.up = true;
      return true;
    }
    case Kind::Key: keys_.Apply(q.key, q.pressed); return true;
    case Kind::ReleaseAll:
      for (auto& [index, f] : records_) {
        if (f->set) {
          f->set = false;
          f->up = true;
        }
      }
      keys_.ReleaseAll();
      return true;
  }
  return true;
}

void TouchInput::ProcessFrame(float realDeltaSeconds) {
  keys_.BeginFrame();
  for (auto& [index, f] : records_) {
    f->down = false;
    f->up = false;
    f->lastScreenPosition = f->screenPosition;
  }
  // Fingers touching before this frame's events age by the frame; a fresh touch starts at 0.
  for (auto& [index, f] : records_) {
    if (f->set) f->age += realDeltaSeconds;
  }

  std::vector<Queued> pending;
  pending.swap(queue_);
  size_t applied = 0;
  while (applied < pending.size() && Apply(pending[applied])) ++applied;
  // Whatever waits for the next frame goes before anything queued by this frame's listeners.
  queue_.insert(queue_.begin(), pending.begin() + static_cast<std::ptrdiff_t>(applied), pending.end());

  std::vector<Finger*> touched;
  for (auto& [index, f] : records_) {
    f->screenDelta = f->screenPosition - f->lastScreenPosition;
    if (f->set || f->up || f->down) touched.push_back(f.get());
  }
  for (Finger* f : touched) {
    if (f->down) fingerDown.Invoke(*f);
    // A touch that came and went between two frames still gets its one finger-set, so every touch is seen.
    if (f->set || f->down) fingerSet.Invoke(*f);
    if (f->up) fingerUp.Invoke(*f);
  }
}

std::vector<const Finger*> TouchInput::fingers() const {
  std::vector<const Finger*> out;
  for (auto& [index, f] : records_) {
    if (f->set) out.push_back(f.get());
  }
  return out;
}

const Finger* TouchInput::FindFinger(int index) const {
  auto it = records_.find(index);
  return it == records_.end() ? nullptr : it->second.get();
}

int TouchInput::AllocateTouchIndex() const {
  // Lowest index from 1 that no SDL finger holds and no injected touch uses right now.
  for (int i = 1;; ++i) {
    bool used = false;
    for (auto& [key, index] : sdlFingers_) used = used || index == i;
    auto it = records_.find(i);
    used = used || (it != records_.end() && it->second->set);
    if (!used) return i;
  }
}

Vec2 TouchInput::WindowPointScale(uint32_t windowId) const {
  // Mouse coordinates come in window points; the UI and cameras work in drawable pixels (high-DPI).
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return Vec2(1);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return Vec2(1);
  return Vec2(static_cast<float>(Screen::width()) / static_cast<float>(w),
              static_cast<float>(Screen::height()) / static_cast<float>(h));
}

void TouchInput::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    // Mouse events that SDL made up from a touch are dropped: the touch itself arrives as finger events.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = true;
        InjectFingerDown(0, Vec2(e.button.x, e.button.y) * WindowPointScale(e.button.windowID));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
        InjectFingerMove(0, Vec2(e.motion.x, e.motion.y) * WindowPointScale(e.motion.windowID));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        InjectFingerUp(0, Vec2(e.button.x, e.button.y) * WindowPointScale(e.button.windowID));
      }
      break;
    // Touch events that SDL made up from the mouse (SDL_HINT_MOUSE_TOUCH_EVENTS) are dropped: the mouse
    // is already finger 0, and taking both would count every click twice.
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      auto key = std::make_pair(static_cast<int64_t>(e.tfinger.touchId), static_cast<int64_t>(e.tfinger.fingerId));
      auto known = sdlFingers_.find(key);
      int index = known != sdlFingers_.end() ? known->second : AllocateTouchIndex();
      sdlFingers_[key] = index;
      InjectFingerDown(index, Vec2(e.tfinger.x * static_cast<float>(Screen::width()),
                                   e.tfinger.y * static_cast<float>(Screen::height())));
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      auto it = sdlFingers_.find({e.tfinger.touchId, e.tfinger.fingerId});
      if (it == sdlFingers_.end()) break;
      Vec2 p(e.tfinger.x * static_cast<float>(Screen::width()), e.tfinger.y * static_cast<float>(Screen::height()));
      if (e.type == SDL_FINGERMOTION) {
        InjectFingerMove(it->second, p);
      } else {
        InjectFingerUp(it->second, p);
        sdlFingers_.erase(it);
      }
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) InjectKey(static_cast<KeyCode>(e.key.keysym.sym), true);
      break;
    case SDL_KEYUP: InjectKey(static_cast<KeyCode>(e.key.keysym.sym), false); break;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has focus never reach us: let go of everything.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        mouseDown_ = false;
        sdlFingers_.clear();
        InjectReleaseAll();
      }
      break;
    default: break;
  }
}

}  // namespace engine
