#pragma once
// The text-template component for texts placed in the world (score pop-ups over the play field); same
// template rules as TextSetter.

#include "toolkit/ui/TextSetterBase.h"

namespace QuorvinExtra {

class TextSetter_TextMesh : public TextSetterBase {
 public:
  /// Template fields: replaceTemplate.
  static void Describe(engine::FieldList<TextSetter_TextMesh>& f) { f.Inherit<TextSetterBase>(); }

 protected:
  const char* typeName() const override { return "TextSetter_TextMesh"; }
};

}  // namespace QuorvinExtra
