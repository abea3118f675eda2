/*
 * Tests an event's listener list directly, through Add, Remove and Invoke, and then through
 * Subscription handles that own a listener on an engine service's event.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace {

using engine::Event;

TEST(EventTest, ListenersRunByOrderThenByArrivalAndMayChangeTheListForTheNextInvoke) {
  Event<std::string&> e;
  e.Add([](std::string& s) { s += "c"; }, 2);
  e.Add([](std::string& s) { s += "a"; });
  const int b = e.Add([](std::string& s) { s += "b"; });
  e.Add([](std::string& s) { s += "d"; }, 2);
  // Runs last and adds another listener on every Invoke, so a third Invoke would append "late"
  // twice.
  e.Add([&e](std::string& s) {
    s += "!";
    e.Add([](std::string& t) { t += "late"; }, -1);
  }, 3);
  std::string out;
  e.Invoke(out);
  EXPECT_EQ(out, "abcd!") << "order first, then arrival; a listener added mid-invoke waits";
  e.Remove(b);
  out.clear();
  e.Invoke(out);
  EXPECT_EQ(out, "lateacd!");
}

struct Channel : engine::EngineService {
  Event<int> changed;
};

TEST(EventTest, ASubscriptionRemovesItselfAndSurvivesItsEngine) {
  int seen = 0;
  {
    engine::Engine engine;
    {
      // Subscribe is given no engine, only the member; the Invoke below shows it reached this
      // engine's Channel.
      engine::Subscription sub = engine::Subscribe(&Channel::changed, [&seen](int v) { seen += v; });
      engine.Service<Channel>().changed.Invoke(2);
      engine::Subscription moved = std::move(sub);
      EXPECT_FALSE(sub);
      EXPECT_TRUE(moved);
      engine.Service<Channel>().changed.Invoke(3);
    }
    // Leaving the block destroyed `moved` and its listener, so seen stays 2 + 3 = 5 instead of
    // 105.
    engine.Service<Channel>().changed.Invoke(100);
    EXPECT_EQ(seen, 5) << "gone with the subscription";
    EXPECT_EQ(engine.Service<Channel>().changed.size(), 0u);
  }
  // Declared outside the block so the handle is still held after the engine's destructor has run.
  engine::Subscription outlived;
  {
    engine::Engine engine;
    outlived = engine::Subscribe(&Channel::changed, [](int) {});
  }
  outlived.Reset();  // the engine is gone: nothing to remove, nothing to crash
  EXPECT_FALSE(outlived);
}

}  // namespace
