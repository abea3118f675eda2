/*
 * Simulates two ad networks, with one load slot per network and ad kind. Load starts a timed load
 * whose outcome is drawn at once, IsReady advances the slot by the real clock, and Show empties
 * it, opens the overlay and, on close, starts the next load before raising the completion event.
 * All slots share one seeded generator, so the order in which loads start decides which of them
 * fill. A single showing_ flag covers both networks.
 */
#include "services/backends/DesktopAdMediation.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "engine/app/ScriptCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/backends/DesktopAdOverlay.h"

namespace QuorvinExtra {
namespace {

// Leaves `out` untouched when the variable is unset, empty or rejected. The parse must consume the
// whole text, so "0.5x" is refused, as is 1.5 for a range of 0 to 1.
template <class T>
void ReadSetting(const char* name, T& out, T low, T high) {
  const char* text = std::getenv(name);
  if (!text || !*text) return;
  const std::string s(text);
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < low || value > high) {
    engine::Log::Warning(std::string("Ads: ") + name + " = \"" + s + "\" is not a number in [" + std::to_string(low) +
                         ", " + std::to_string(high) + "]; the default is kept");
    return;
  }
  out = value;
}

}  // namespace

DesktopAdMediation::DesktopAdMediation() : DesktopAdMediation(FromEnvironment()) {}

DesktopAdMediation::DesktopAdMediation(const Settings& settings) : settings_(settings), random_(settings.seed) {
  LoadAll();
  // A replaced network's commands do nothing; its successor registers its own over them.
  if (engine::Engine::TryCurrent()) {
    engine::ScriptCommands::Register(kAlwaysFillCommand, WhileAlive([this] { SetFillRate(1); }));
    engine::ScriptCommands::Register(kNeverFillCommand, WhileAlive([this] { SetFillRate(0); }));
  }
}

// Going through Configure also reseeds the draws and restarts the loads that are not ready.
void DesktopAdMediation::SetFillRate(float fill) {
  Settings s = settings_;
  s.fillRate = fill;
  Configure(s);
}

DesktopAdMediation::Settings DesktopAdMediation::FromEnvironment() {
  Settings s;
  ReadSetting("BRINDLEWICK_AD_FILL", s.fillRate, 0.0f, 1.0f);
  ReadSetting("BRINDLEWICK_AD_LOAD_SECONDS", s.loadSeconds, 0.0f, 600.0f);
  ReadSetting("BRINDLEWICK_AD_SEED", s.seed, uint32_t{0}, UINT32_MAX);
  return s;
}

void DesktopAdMediation::Configure(const Settings& settings) {
  settings_ = settings;
  random_.seed(settings.seed);
  // Loads still under way draw again under the new fill rate; a network with nothing loaded starts over.
  for (auto& [key, slot] : slots_) {
    if (slot.Advance(Slot::RealNow()) != Slot::Stage::Ready) {
      // Load returns early for a slot that is still loading, so the slot is cleared first to force
      // a new draw. Its wait starts again from zero as well.
      slot.Clear();
      Load(key.first, key.second);
    }
  }
}

void DesktopAdMediation::LoadAll() {
  for (const std::string& network : Networks()) {
    Load(network, Kind::Interstitial);
    Load(network, Kind::Rewarded);
  }
}

DesktopAdMediation::Slot& DesktopAdMediation::SlotOf(const std::string& network, Kind kind) {
  if (network != kDirectNetwork && network != kHouseNetwork) {
    throw std::invalid_argument("unknown ad network \"" + network + "\"");
  }
  // The map creates an empty slot on first use; the name check above keeps unknown networks from
  // adding one.
  return slots_[{network, kind}];
}

bool DesktopAdMediation::DrawFill() {
  // Draws lie in [0, 1) and the comparison is strict, so a rate of 0 never fills and a rate of 1
  // always does.
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < settings_.fillRate;
}

bool DesktopAdMediation::IsReady(const std::string& network, Kind kind) {
  // While an ad is on screen nothing is ready on either network, which keeps a second ad from
  // opening over it.
  return SlotOf(network, kind).Advance(Slot::RealNow()) == Slot::Stage::Ready && !showing_;
}

void DesktopAdMediation::Load(const std::string& network, Kind kind) {
  Slot& slot = SlotOf(network, kind);
  const double now = Slot::RealNow();
  // Advance brings the slot up to date first, so stage() then reads the current state. A load
  // under way or an unused ad is kept, and no draw is spent.
  if (slot.Advance(now) == Slot::Stage::Loading || slot.stage() == Slot::Stage::Ready) return;
  slot.Start(now, now + settings_.loadSeconds, DrawFill());
}

void DesktopAdMediation::Show(const std::string& network, Kind kind) {
  if (!IsReady(network, kind)) throw std::logic_error("no ad is ready on \"" + network + "\"");
  SlotOf(network, kind).Clear();
  showing_ = true;
  const bool rewarded = kind == Kind::Rewarded;
  auto closed = WhileAlive([this, network, kind, rewarded](bool watched) {
    // The flag is cleared and the next load started before the events, so a handler already sees
    // the ad as closed. An interstitial reports completion whether or not it was watched.
    showing_ = false;
    Load(network, kind);
    if (!rewarded) {
      interstitialCompleted.Invoke(network, kDefaultPlacement);
    } else if (watched) {
      rewardedCompleted.Invoke(network, kDefaultPlacement);
    } else {
      rewardedSkipped.Invoke(network, kDefaultPlacement);
    }
  });
  const auto overlayKind = rewarded ? DesktopAdOverlay::Kind::Rewarded : DesktopAdOverlay::Kind::Interstitial;
  const float seconds = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  // Without its layout the ad closes at once, unwatched.
  if (!DesktopAdOverlay::Open(overlayKind, seconds, closed)) closed(false);
}

}  // namespace QuorvinExtra
