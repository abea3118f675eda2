#pragma once
// A loaded scene: a name and its root objects in order.

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// Unique per load; a scene loaded again gets a new handle.
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  /// Root objects in hierarchy order.
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class Transform;
  friend class World;
  friend class GameObject;
  friend class SceneManager;
  void AddRoot(GameObject* g);
  void RemoveRoot(GameObject* g);
  void MoveRoot(GameObject* g, int index);

  std::string name_;
  int handle_;
  bool loaded_ = true;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
