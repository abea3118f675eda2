/*
 * Creates labelled markers and finds them by scanning the scene's components. No index is kept, so
 * a changed label counts at the next search, and each search costs a full lookup.
 */
#include "toolkit/DummyBehaviour.h"

#include "engine/core/Objects.h"

namespace QuorvinExtra {

DummyBehaviour* DummyBehaviour::Add(engine::GameObject& go, const char* label) {
  auto* d = go.AddComponent<DummyBehaviour>();
  // Building a std::string from a null pointer is undefined, hence the test.
  d->label = label ? label : "";
  return d;
}

DummyBehaviour* DummyBehaviour::Get(engine::GameObject& go, const std::string& newLabel) {
  // An existing component keeps its own label; newLabel is then ignored.
  if (auto* d = go.GetComponent<DummyBehaviour>()) return d;
  return Add(go, newLabel);
}

DummyBehaviour* DummyBehaviour::Create(const std::string& name, const std::string& label) {
  return Add(*engine::GameObject::Create(name), label);
}

DummyBehaviour* DummyBehaviour::Search(const std::string& label) {
  for (DummyBehaviour* d : engine::FindObjectsOfType<DummyBehaviour>(true)) {
    if (d->IsLabel(label)) return d;
  }
  return nullptr;
}

std::vector<DummyBehaviour*> DummyBehaviour::SearchAll(const std::string& label) {
  std::vector<DummyBehaviour*> out;
  for (DummyBehaviour* d : engine::FindObjectsOfType<DummyBehaviour>(true)) {
    if (d->IsLabel(label)) out.push_back(d);
  }
  return out;
}

}  // namespace QuorvinExtra
