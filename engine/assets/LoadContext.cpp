/*
 * Tracks the place in a JSON document so that each problem is reported with its file and pointer.
 * Child extends the pointer by one step and returns a new context, leaving the current one
 * unchanged, while WithRoot swaps the template root. Error, Warning and Expected pass the stored
 * place to the shared LoadReport, which must outlive the contexts.
 */
#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Long values are cut so a message about a whole misplaced object stays one readable line.
constexpr size_t kMaxQuoted = 40;

std::string Quote(const nlohmann::json& value) {
  // Indent -1 keeps the dump on one line, and the replace handler substitutes invalid UTF-8, where
  // the default handler would throw while a message is being built. A string's dump already has
  // its quotes.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Keeps 37 bytes and adds three dots, so the result is exactly 40 long.
  if (text.size() > kMaxQuoted) text = text.substr(0, kMaxQuoted - 3) + "...";
  return text;
}

}  // namespace

// The file name goes into a shared string here, so child contexts copy a pointer to it instead of
// the text.
LoadContext::LoadContext(LoadReport& report, std::string file, Transform* root)
    : LoadContext(&report, std::make_shared<const std::string>(std::move(file)), "", root) {}

LoadContext::LoadContext(LoadReport* report, std::shared_ptr<const std::string> file, std::string pointer,
                         Transform* root)
    : report_(report), file_(std::move(file)), pointer_(std::move(pointer)), root_(root) {}

LoadContext LoadContext::Child(std::string_view key) const {
  // Child("levels").Child(3) on a top context gives "/levels/3". Escaping keeps a slash inside a
  // key from looking like another step.
  return LoadContext(report_, file_, pointer_ + "/" + EscapeKey(key), root_);
}

LoadContext LoadContext::Child(size_t index) const {
  return LoadContext(report_, file_, pointer_ + "/" + std::to_string(index), root_);
}

LoadContext LoadContext::WithRoot(Transform* root) const { return LoadContext(report_, file_, pointer_, root); }

void LoadContext::Error(std::string message) const { report_->Error(*file_, pointer_, std::move(message)); }

void LoadContext::Warning(std::string message) const { report_->Warning(*file_, pointer_, std::move(message)); }

void LoadContext::Expected(std::string_view what, const nlohmann::json& got) const {
  Error("expected " + std::string(what) + ", got " + Describe(got));
}

std::string LoadContext::Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean:
      return std::string("a boolean (") + (value.get<bool>() ? "true" : "false") + ")";
    case nlohmann::json::value_t::string: return "a string (" + Quote(value) + ")";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "a number (" + Quote(value) + ")";
    case nlohmann::json::value_t::array: return "an array of " + std::to_string(value.size());
    case nlohmann::json::value_t::object: return "an object";
    default: return "binary data";
  }
}

std::string LoadContext::EscapeKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  // One pass over the input, so the "~" of an added "~1" is not escaped again: "a/b~c" becomes
  // "a~1b~0c".
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine
