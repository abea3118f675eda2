/*
 * Runs two simulated ad slots and turns their outcomes into messages for a receiver object found
 * by name. Loading starts a slot; the readiness checks then advance it against the real clock, and
 * a failed load is reported only from such a check. Showing an ad empties its slot and sets one
 * flag that both slots share, so neither reports ready until the overlay's close callback resets
 * it.
 */
#include "services/backends/DesktopAdNetworkSdk.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/AppLovinListener.h"
#include "services/backends/DesktopAdOverlay.h"

namespace QuorvinExtra {
namespace {

// Looked up again for every message; null for an empty name, a missing object or one without the
// listener, and the senders then drop the message.
AppLovinListener* ReceiverNamed(const std::string& name) {
  engine::GameObject* g = name.empty() ? nullptr : engine::GameObject::Find(name);
  return g ? g->GetComponent<AppLovinListener>() : nullptr;
}

}  // namespace

DesktopAdNetworkSdk::DesktopAdNetworkSdk() : DesktopAdNetworkSdk(DesktopAdMediation::FromEnvironment()) {}

DesktopAdNetworkSdk::DesktopAdNetworkSdk(const DesktopAdMediation::Settings& settings)
    : settings_(settings), random_(settings.seed) {}

void DesktopAdNetworkSdk::Load(SimulatedAdLoad& slot) {
  const double now = SimulatedAdLoad::RealNow();
  // A slot that is loading or holds an ad is left alone, so repeated calls neither restart the
  // wait nor discard a ready ad.
  if (slot.Advance(now) == SimulatedAdLoad::Stage::Loading || slot.stage() == SimulatedAdLoad::Stage::Ready) return;
  // The outcome is drawn when the load starts: with a fillRate of 0.25, a draw of 0.1 fills and
  // 0.6 does not.
  slot.Start(now, now + settings_.loadSeconds,
             std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < settings_.fillRate);
}

SimulatedAdLoad::Stage DesktopAdNetworkSdk::StageOf(SimulatedAdLoad& slot) {
  // Read before Advance, because only the step from Loading to NoFill may send the failure.
  const SimulatedAdLoad::Stage before = slot.stage();
  const SimulatedAdLoad::Stage now = slot.Advance(SimulatedAdLoad::RealNow());
  // The network tells its receiver once, when a load ends without an ad.
  if (before == SimulatedAdLoad::Stage::Loading && now == SimulatedAdLoad::Stage::NoFill) SendLoadFailure(kNoFill);
  return now;
}

bool DesktopAdNetworkSdk::HasPreloadedInterstitial() {
  return StageOf(interstitial_) == SimulatedAdLoad::Stage::Ready && !showing_;
}

bool DesktopAdNetworkSdk::IsRewardedReady() { return StageOf(rewarded_) == SimulatedAdLoad::Stage::Ready && !showing_; }

void DesktopAdNetworkSdk::ShowInterstitial() {
  if (!HasPreloadedInterstitial()) throw std::logic_error("no interstitial is preloaded");
  interstitial_.Clear();
  showing_ = true;
  auto closed = WhileAlive([this](bool) { showing_ = false; });
  // Without an overlay nothing else would call the callback, and showing_ would keep both slots
  // blocked.
  if (!DesktopAdOverlay::Open(DesktopAdOverlay::Kind::Interstitial, settings_.interstitialSeconds, closed)) {
    closed(false);
  }
}

void DesktopAdNetworkSdk::ShowRewarded() {
  if (!IsRewardedReady()) throw std::logic_error("no rewarded ad is ready");
  rewarded_.Clear();
  showing_ = true;
  auto closed = WhileAlive([this](bool watched) {
    // Reset before the event goes out, so a listener that checks for the next ad is not told one
    // is still showing.
    showing_ = false;
    SendEvent(watched ? "REWARDAPPROVED" : "USERCLOSEDEARLY");
  });
  // An overlay that cannot open counts as closed early: the receiver still gets its answer, but no
  // reward.
  if (!DesktopAdOverlay::Open(DesktopAdOverlay::Kind::Rewarded, settings_.rewardedSeconds, closed)) closed(false);
}

void DesktopAdNetworkSdk::SendEvent(const std::string& event) const {
  if (AppLovinListener* listener = ReceiverNamed(receiver_)) listener->onAppLovinEventReceived(event);
}

void DesktopAdNetworkSdk::SendLoadFailure(int code) const {
  if (AppLovinListener* listener = ReceiverNamed(receiver_)) listener->failedToReceiveAd(code);
}

}  // namespace QuorvinExtra
