/*
 * Demangles a type's name through the C++ ABI and strips its outer namespaces, using the raw name
 * when demangling fails.
 */
#include "engine/assets/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName::Of(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc'ed buffer, hence std::free.
  std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && raw ? std::string(raw.get()) : std::string(type.name());
  // Drop the namespaces of the outer name only; template arguments keep theirs.
  size_t cut = 0;
  // Colons count only at depth 0: "a::B<c::D>" becomes "B<c::D>".
  int depth = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

}  // namespace engine
