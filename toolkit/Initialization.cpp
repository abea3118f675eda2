#include "toolkit/Initialization.h"

namespace QuorvinExtra {

// Kept as real functions rather than inline no-ops so the application's call sites stay the single place
// that decides when a run starts; adding work here later changes no caller.
void Initialization::OnBeforeSceneLoadRuntimeMethod() {}

void Initialization::OnAfterSceneLoadRuntimeMethod() {}

}  // namespace QuorvinExtra
