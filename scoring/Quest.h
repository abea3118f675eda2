#pragma once
// Base of the game's quests, and of the object that follows one quest while it is being played.

#include <utility>

class Quest {
 public:
  virtual ~Quest() = default;

  /// Follows the progress of one quest of type T.
  template <class T>
  class Tracker {
   public:
    explicit Tracker(T q) : quest(std::move(q)) {}
    virtual ~Tracker() = default;
    /// The quest being tracked.
    T quest;
    /// Starts the count again.
    virtual void Reset() = 0;
    /// Progress in [0, 1].
    virtual float GetProgress() const = 0;
    /// True once the quest can no longer be met.
    virtual bool AreConditionsFailing() const = 0;
    /// True while the quest is met.
    virtual bool AreConditionsPassing() const = 0;
  };
};
