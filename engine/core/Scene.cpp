/*
 * Keeps a scene's root list in order; a moved root is taken out first, so its index counts the
 * remaining roots.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Scene::AddRoot(GameObject* g) { roots_.push_back(g); }

void Scene::RemoveRoot(GameObject* g) { roots_.erase(std::remove(roots_.begin(), roots_.end(), g), roots_.end()); }

void Scene::MoveRoot(GameObject* g, int index) {
  RemoveRoot(g);
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, g);
}

}  // namespace engine
