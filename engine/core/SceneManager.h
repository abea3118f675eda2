#pragma once
// Scenes by name. A scene is a registered builder that creates its objects; loading one replaces every
// loaded scene except the persistent one (objects marked with DontDestroyOnLoad survive). Builders belong
// to the running engine, like the scenes they build.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

/// Progress of an asynchronous scene load.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  /// While false the loaded scene waits (the load stays at 0.9) until it is set.
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  /// Registers (or replaces) the builder of a scene name in the current engine; a fresh Engine has none.
  static void Register(const std::string& name, Builder builder);
  /// True when a scene of that name is registered.
  static bool Exists(const std::string& name);
  /// The scene new root objects go to.
  static Scene& GetActiveScene();
  /// Loads a scene at the end of the current frame. An unknown name logs an error and changes nothing.
  static void LoadScene(const std::string& name);
  /// Starts a load that completes at the end of a frame once activation is allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  /// Replaces the loaded scenes now (the engine calls this at the end of a frame). Returns false for an unknown name.
  static bool LoadSceneNow(const std::string& name);
};

}  // namespace engine
