#pragma once
// Lets a routine wait for a tween: `co_await WaitForCompletion(tween);`

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {

/// A wait that resumes the routine in the first frame after the tween completed or was killed.
inline Wait WaitForCompletion(Tween tween) {
  return Wait::Until([tween] { return !tween.IsActive(); });
}

}  // namespace engine
