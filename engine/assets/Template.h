#pragma once
// A named recipe that builds an object tree (a prefab): C++ code that builds it, optionally adjusted by a
// JSON node, or a JSON object tree given in memory or in a file read on first use. The JSON format is in
// docs/data-formats.md. Instantiate (Instantiate.h) turns a recipe into live objects.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadReport.h"

namespace engine {

class GameObject;
class Transform;

class Template {
 public:
  /// Builds an object tree under `parent` (null: at the scene root) and returns its root.
  using Builder = std::function<GameObject*(Transform* parent)>;

  /// A recipe built by C++ code, then adjusted by the JSON node `overrides` (null: none).
  static Template FromBuilder(std::string name, Builder build, nlohmann::json overrides = nullptr);
  /// A recipe given as a JSON object tree; `file` names it in messages (default: the template's name).
  static Template FromJson(std::string name, nlohmann::json root, std::string file = "");
  /// A recipe in a JSON file, read when first needed.
  static Template FromFile(std::string name, std::filesystem::path file);

  /// The name templates and code refer to it by.
  const std::string& name() const { return name_; }
  /// What messages call its source: the file path, or "template \"Name\"".
  const std::string& source() const { return source_; }
  /// The C++ builder (empty for a JSON recipe).
  const Builder& builder() const { return builder_; }
  /// The file it reads (empty for recipes in memory).
  const std::filesystem::path& file() const { return file_; }

  /// The JSON node: the whole tree, or the builder's overrides. Null when there is none or the file cannot
  /// be read (reported; the next call tries the file again).
  const nlohmann::json* Json(LoadReport& report) const;
  /// Forgets the parsed file so the next build reads it again (a designer edited it).
  void Reload() const;

 private:
  Template() = default;

  std::string name_;
  std::string source_;
  std::filesystem::path file_;
  Builder builder_;
  mutable std::optional<nlohmann::json> json_;
};

}  // namespace engine
