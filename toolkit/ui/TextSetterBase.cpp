/*
 * Fills the template and puts it on the object's text. SetArgs formats; Show finds the text,
 * writes to it and then calls OnShown, where subclasses react to the new wording.
 */
#include "toolkit/ui/TextSetterBase.h"

#include "engine/core/Log.h"
#include "toolkit/ui/TextTemplate.h"

namespace QuorvinExtra {

engine::Text* TextSetterBase::text() {
  if (!_text) _text = GetComponent<engine::Text>();
  return _text.Get();
}

void TextSetterBase::SetArgs(const std::vector<TextArg>& args) {
  Show(args.empty() ? replaceTemplate : TextTemplate::Format(replaceTemplate, args));
}

void TextSetterBase::Show(const std::string& s) {
  engine::Text* t = text();
  if (!t) {
    engine::Log::Warning(std::string(typeName()) + " on '" + gameObject().name() +
                         "': no Text on the object; nothing is shown");
    return;
  }
  t->text = s;
  OnShown(*t);
}

void TextSetterBase::OnValidate() {
  SetArgs({});
  // Must follow SetArgs, whose lookup fills the cache again.
  _text.Reset();
}

}  // namespace QuorvinExtra
