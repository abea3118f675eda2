#pragma once
// The text-template component for rich titles: like TextSetter, and the text is laid out again at once
// so layout code reads its new size in the same frame.

#include "toolkit/ui/TextSetterBase.h"

namespace QuorvinExtra {

class TextSetter_TMP : public TextSetterBase {
 public:
  /// Template fields: replaceTemplate.
  static void Describe(engine::FieldList<TextSetter_TMP>& f) { f.Inherit<TextSetterBase>(); }

 protected:
  const char* typeName() const override { return "TextSetter_TMP"; }
  void OnShown(engine::Text& t) override { t.ForceMeshUpdate(); }
};

}  // namespace QuorvinExtra
