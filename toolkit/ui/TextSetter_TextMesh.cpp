/*
 * Fills the authored template and assigns it to the object's text, or logs a warning when there is
 * none.
 */
#include "toolkit/ui/TextSetter_TextMesh.h"

#include "engine/core/Log.h"
#include "toolkit/ui/TextTemplate.h"

namespace QuorvinExtra {

engine::Text* TextSetter_TextMesh::text() {
  if (!_text) _text = GetComponent<engine::Text>();
  return _text.Get();
}

void TextSetter_TextMesh::SetArgs(const std::vector<TextArg>& args) {
  engine::Text* t = text();
  if (!t) {
    engine::Log::Warning("TextSetter_TextMesh on '" + gameObject().name() + "': no Text on the object; nothing is shown");
    return;
  }
  // With no values the template skips Format, so placeholders show as written and log no warning.
  t->text = args.empty() ? replaceTemplate : TextTemplate::Format(replaceTemplate, args);
}

void TextSetter_TextMesh::OnValidate() {
  SetArgs({});
  _text.Reset();
}

}  // namespace QuorvinExtra
