#pragma once
// Puts a designer's wording on the UI text of its object: the template ("LEVEL {0}") is authored in the
// layout, code passes only the values (`setter->Set(12)`).

#include <string>

#include "toolkit/ui/TextSetterBase.h"

namespace QuorvinExtra {

class TextSetter : public TextSetterBase {
 public:
  /// Template fields: replaceTemplate.
  static void Describe(engine::FieldList<TextSetter>& f) { f.Inherit<TextSetterBase>(); }

  /// Shows `s` exactly as given, ignoring the template.
  void OverrideSet(const std::string& s) { Show(s); }

 protected:
  const char* typeName() const override { return "TextSetter"; }
};

}  // namespace QuorvinExtra
