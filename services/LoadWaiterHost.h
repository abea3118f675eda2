#pragma once
// What start-up waits for. Services that finish initialising later register a waiter tag here; the game
// scene loads only once every tag is removed again. The boot scene's Bootstrap is the host: services find
// it through this interface, so they do not depend on the boot folder that calls them.

#include <string>

#include "engine/routine/Routine.h"

namespace QuorvinExtra {

class LoadWaiterHost {
 public:
  virtual ~LoadWaiterHost() = default;

  /// Adds one waiter `tag` (tags are compared by value; the same tag may be added twice and then needs two
  /// removals).
  virtual void AddLoadWaiter(const std::string& tag) = 0;
  /// Adds `tag`, then removes it once `instruction` is over (a routine on the host).
  virtual void AddLoadWaiter(const std::string& tag, engine::Wait instruction) = 0;
  /// Removes the first waiter equal to `tag`; an unknown tag does nothing.
  virtual void RemoveLoadWaiter(const std::string& tag) = 0;

  /// The live host in the open scenes (inactive ones included), or null when there is none.
  static LoadWaiterHost* Find();
};

}  // namespace QuorvinExtra
