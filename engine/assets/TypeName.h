#pragma once
// Readable C++ type names for messages ("Trampoline" rather than "10Trampoline").

#include <string>
#include <typeinfo>

namespace engine {

class TypeName {
 public:
  /// The demangled name of a type without its namespaces ("game::Trampoline" gives "Trampoline").
  static std::string Of(const std::type_info& type);
  /// The same for a static type.
  template <class T>
  static std::string Of() {
    return Of(typeid(T));
  }
};

}  // namespace engine
