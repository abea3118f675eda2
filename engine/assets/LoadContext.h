#pragma once
// Where a loader is in a JSON document: the file, the JSON pointer of the value being read, the report
// problems go to and, inside a template, the root that object paths are relative to. Cheap to copy:
// each nested value gets its own context with a longer pointer.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/LoadReport.h"

namespace engine {

class Transform;

class LoadContext {
 public:
  /// A context at the top of `file`; `root` is the template root object paths start from (null outside templates).
  LoadContext(LoadReport& report, std::string file, Transform* root = nullptr);

  /// The context of member `key` of the current object.
  LoadContext Child(std::string_view key) const;
  /// The context of element `index` of the current array.
  LoadContext Child(size_t index) const;
  /// The same place with another template root.
  LoadContext WithRoot(Transform* root) const;

  /// The file being read.
  const std::string& file() const { return *file_; }
  /// RFC 6901 pointer of the current value ("" for the whole document).
  const std::string& pointer() const { return pointer_; }
  /// The template root object paths are relative to, or null when loading plain data.
  Transform* root() const { return root_; }
  /// The report problems go to.
  LoadReport& report() const { return *report_; }

  /// Reports an error at the current value.
  void Error(std::string message) const;
  /// Reports a warning at the current value.
  void Warning(std::string message) const;
  /// Reports "expected <what>, got <kind of value>" at the current value.
  void Expected(std::string_view what, const nlohmann::json& got) const;

  /// Names a JSON value for a message: `a string ("fast")`, `a number (2.5)`, `an array`...
  static std::string Describe(const nlohmann::json& value);
  /// Escapes a key for a JSON pointer ("~" becomes "~0", "/" becomes "~1").
  static std::string EscapeKey(std::string_view key);

 private:
  LoadContext(LoadReport* report, std::shared_ptr<const std::string> file, std::string pointer, Transform* root);

  LoadReport* report_;
  std::shared_ptr<const std::string> file_;
  std::string pointer_;
  Transform* root_;
};

}  // namespace engine
