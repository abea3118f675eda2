/*
 * Fills the template, writes it to the object's text and rebuilds the mesh at once; without a text
 * it warns and stops.
 */
#include "toolkit/ui/TextSetter_TMP.h"

#include "engine/core/Log.h"
#include "toolkit/ui/TextTemplate.h"

namespace QuorvinExtra {

engine::Text* TextSetter_TMP::text() {
  if (!_text) _text = GetComponent<engine::Text>();
  return _text.Get();
}

void TextSetter_TMP::SetArgs(const std::vector<TextArg>& args) {
  engine::Text* t = text();
  if (!t) {
    engine::Log::Warning("TextSetter_TMP on '" + gameObject().name() + "': no Text on the object; nothing is shown");
    return;
  }
  t->text = args.empty() ? replaceTemplate : TextTemplate::Format(replaceTemplate, args);
  // Follows the assignment, so the mesh is built from the new wording.
  t->ForceMeshUpdate();
}

void TextSetter_TMP::OnValidate() {
  SetArgs({});
  _text.Reset();
}

}  // namespace QuorvinExtra
