#pragma once
// Puts a designer's wording on the UI text of its object: the template ("LEVEL {0}") is authored in the
// layout, code passes only the values (`setter->Set(12)`).

#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "toolkit/ui/TextArg.h"

namespace QuorvinExtra {

class TextSetter : public engine::Component {
 public:
  /// The wording with {N} / {N:format} placeholders; empty by default.
  std::string replaceTemplate;

  /// Template fields: replaceTemplate.
  static void Describe(engine::FieldList<TextSetter>& f) { f.Add("replaceTemplate", &TextSetter::replaceTemplate); }

  /// Shows the template filled with the values; with no values, the template itself (braces included).
  template <class... Args>
  void Set(const Args&... args) {
    SetArgs({TextArg(args)...});
  }
  /// Set with the values as a list.
  void SetArgs(const std::vector<TextArg>& args);
  /// Shows `s` exactly as given, ignoring the template.
  void OverrideSet(const std::string& s);
  /// The text on the same object, looked up on first use and cached; null when there is none.
  engine::Text* text();
  /// Design-time check: shows the bare template so designers see it, and forgets the cached text.
  void OnValidate();

 private:
  engine::Ref<engine::Text> _text;
};

}  // namespace QuorvinExtra
