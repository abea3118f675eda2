#pragma once
// What the text-template components share: the designer's wording ("LEVEL {0}") authored in the layout,
// filled with the values code passes (`setter->Set(12)`) and put on the UI text of the same object.

#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "toolkit/ui/TextArg.h"

namespace QuorvinExtra {

class TextSetterBase : public engine::Component {
 public:
  /// The wording with {N} / {N:format} placeholders; empty by default.
  std::string replaceTemplate;

  /// Template fields: replaceTemplate.
  static void Describe(engine::FieldList<TextSetterBase>& f) {
    f.Add("replaceTemplate", &TextSetterBase::replaceTemplate);
  }

  /// Shows the template filled with the values; with no values, the template itself (braces included).
  template <class... Args>
  void Set(const Args&... args) {
    SetArgs({TextArg(args)...});
  }
  /// Set with the values as a list.
  void SetArgs(const std::vector<TextArg>& args);
  /// The text on the same object, looked up on first use and cached; null when there is none.
  engine::Text* text();
  /// Design-time check: shows the bare template so designers see it, and forgets the cached text.
  void OnValidate();

 protected:
  /// Puts `s` on the text (a warning naming `typeName` when the object has none).
  void Show(const std::string& s);
  /// The component's type name, for messages.
  virtual const char* typeName() const = 0;
  /// Called after new text went on `t`.
  virtual void OnShown(engine::Text&) {}

 private:
  engine::Ref<engine::Text> _text;
};

}  // namespace QuorvinExtra
