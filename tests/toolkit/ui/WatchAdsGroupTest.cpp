/*
 * Plays an offer with a watch button, a decline button and a countdown at 60 frames a second, and
 * checks which events it sends and when. The fixture puts the offer under a screen object whose
 * receiver records them, and listens to the offer's own pass event as well, so that the two can be
 * compared. The countdown has to wait for the pop-in, hold while paused and end once the offer is
 * declined or hidden.
 */
#include "toolkit/ui/WatchAdsGroup.h"

#include <vector>

#include "tests/engine/core/CoreFixture.h"

namespace QuorvinExtra {
namespace {

using Event = WatchAdsGroup::Event;

// A screen holding the offer: it hears the events the offer sends up.
struct Receiver : engine::Component, WatchAdsGroup::IReceiver {
  std::vector<Event> heard;
  void OnWatchAdsGroupEvent(WatchAdsGroup&, Event evt) override { heard.push_back(evt); }
};

class WatchAdsGroupTest : public engine::test::CoreFixture {
 protected:
  WatchAdsGroupTest() {
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    receiver = screen->AddComponent<Receiver>();
    engine::GameObject* g = engine::GameObject::Create("Offer", &screen->transform());
    // Configured while inactive, so that buttons, timer and delay are set before the offer first
    // wakes.
    g->SetActive(false);
    group = g->AddComponent<WatchAdsGroup>();
    group->watchAdsBtn = engine::GameObject::Create("Watch", &g->transform());
    group->noThanksBtn = engine::GameObject::Create("NoThanks", &g->transform());
    group->autoSend = true;
    group->hasWatchTimer = true;
    group->watchTimer = 1;
    group->noThanksDelay = 0.5f;
    group->passEvent.Add([this](Event e) { passed.push_back(e); });
  }
  // Rounds to whole frames: 0.9 s is 54 frames, and the added half keeps a product just under 54
  // from being cut to 53.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
  }

  Receiver* receiver = nullptr;
  WatchAdsGroup* group = nullptr;
  std::vector<Event> passed;
};

TEST_F(WatchAdsGroupTest, ItPopsInThenCountsDownAndDeclinesWhenTheTimeIsUp) {
  group->AnimateShow(nullptr);
  EXPECT_TRUE(group->gameObject().activeSelf());
  EXPECT_TRUE(group->animating());
  group->OnWatchAdsPressed();
  EXPECT_TRUE(receiver->heard.empty()) << "nothing is sent while it pops in";
  EXPECT_FALSE(group->noThanksBtn->activeSelf()) << "the decline waits for its delay";
  Seconds(0.5);  // the pop (0.45 s) is over; the countdown held meanwhile
  EXPECT_TRUE(group->interactable());
  EXPECT_TRUE(group->noThanksBtn->activeSelf());
  Seconds(0.9);
  EXPECT_TRUE(receiver->heard.empty()) << "the countdown started after the pop";
  // Now 1.6 s have passed in all. The pop of 0.45 s and the countdown of 1 s end at about 1.45 s,
  // just after the check at 1.4 s.
  Seconds(0.2);
  EXPECT_EQ(receiver->heard, std::vector<Event>{Event::TimerOver});
  EXPECT_EQ(passed, receiver->heard) << "the scene event hears the same";
}

TEST_F(WatchAdsGroupTest, APausedCountdownHoldsAndTheButtonsSendTheirEvents) {
  group->gameObject().SetActive(true);
  group->PauseTimer();
  Seconds(2);
  EXPECT_TRUE(receiver->heard.empty());
  group->OnWatchAdsPressed();
  group->ResumeTimer();
  Seconds(0.5);
  group->OnNoThanksPressed();  // also stops the countdown
  // The countdown had used half of its 1 s before the decline; if it still ran, it would end
  // within this second and add TimerOver to the list.
  Seconds(1);
  EXPECT_EQ(receiver->heard, (std::vector<Event>{Event::PressAds, Event::PressNoThanks}));
}

TEST_F(WatchAdsGroupTest, HidingStopsTheCountdownAndDeactivatesTheGroupAfterThePop) {
  group->gameObject().SetActive(true);
  bool hidden = false;
  group->AnimateHide([&] { hidden = true; });
  group->OnWatchAdsPressed();
  Seconds(0.5);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(group->gameObject().activeSelf());
  Seconds(2);
  EXPECT_TRUE(receiver->heard.empty()) << "no event from a hiding offer, and no countdown left";
}

}  // namespace
}  // namespace QuorvinExtra
