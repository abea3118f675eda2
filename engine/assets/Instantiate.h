#pragma once
// Builds a fresh copy of a template. The copy is built inside a construction scope: every object, field
// and reference is in place before the first Awake/OnEnable runs. Problems are logged (and collected in
// `report` when one is given); a damaged recipe gives whatever part of the tree could be built.

#include <string_view>

#include "engine/assets/LoadReport.h"

namespace engine {

class GameObject;
class Template;
class Transform;

/// Builds the registered template `templateName` under `parent` (null: a scene root); null when the
/// template is unknown or nothing of it could be built.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
/// The same, collecting the problems in `report`.
GameObject* Instantiate(std::string_view templateName, Transform* parent, LoadReport& report);
/// Builds a recipe that need not be registered.
GameObject* Instantiate(const Template& recipe, Transform* parent = nullptr);
/// The same, collecting the problems in `report`.
GameObject* Instantiate(const Template& recipe, Transform* parent, LoadReport& report);
/// Copies a live object tree: what a template sets (object properties and the described fields of
/// registered components, references remapped into the copy), not runtime state. See TreeWriter.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

}  // namespace engine
