/*
 * Forwards key queries to the current engine's TouchInput, where queued events show only after
 * ProcessFrame applies them.
 */
#include "engine/input/Input.h"

#include "engine/input/TouchInput.h"

namespace engine {

TouchInput& Input::touch() { return Engine::Current().Service<TouchInput>(); }
// Can be true while GetKey is false, after a tap within one frame.
bool Input::GetKeyDown(KeyCode key) { return touch().KeyDown(key); }
bool Input::GetKey(KeyCode key) { return touch().KeyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return touch().KeyUp(key); }

}  // namespace engine
