#pragma once
// The text-template component for rich titles: like TextSetter, and the text is laid out again at once
// so layout code reads its new size in the same frame.

#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "toolkit/ui/TextArg.h"

namespace QuorvinExtra {

class TextSetter_TMP : public engine::Component {
 public:
  /// The wording with {N} / {N:format} placeholders; empty by default.
  std::string replaceTemplate;

  /// Template fields: replaceTemplate.
  static void Describe(engine::FieldList<TextSetter_TMP>& f) { f.Add("replaceTemplate", &TextSetter_TMP::replaceTemplate); }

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

 private:
  engine::Ref<engine::Text> _text;
};

}  // namespace QuorvinExtra
