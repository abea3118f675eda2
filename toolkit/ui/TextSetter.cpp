/*
 * Fills the authored template with the passed values and writes the result to the object's text,
 * found on first use and cached; an object without one gets a warning.
 */
#include "toolkit/ui/TextSetter.h"

#include "engine/core/Log.h"
#include "toolkit/ui/TextTemplate.h"

namespace QuorvinExtra {

engine::Text* TextSetter::text() {
  if (!_text) _text = GetComponent<engine::Text>();
  return _text.Get();
}

void TextSetter::SetArgs(const std::vector<TextArg>& args) {
  OverrideSet(args.empty() ? replaceTemplate : TextTemplate::Format(replaceTemplate, args));
}

void TextSetter::OverrideSet(const std::string& s) {
  if (engine::Text* t = text()) {
    t->text = s;
  } else {
    engine::Log::Warning("TextSetter on '" + gameObject().name() + "': no Text on the object; nothing is shown");
  }
}

void TextSetter::OnValidate() {
  SetArgs({});
  // Comes last because SetArgs has just filled the cache.
  _text.Reset();
}

}  // namespace QuorvinExtra
