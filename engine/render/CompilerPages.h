#pragma once
// A software GL driver compiles shaders with a JIT compiler whose machine code (tens of megabytes of a
// shared library) stays mapped into the game once it has run. When the shaders of play are compiled that
// code sits idle: its pages are clean copies of the library file, so they can be handed back to the system
// and would be read in again from the page cache if another shader ever needed compiling.

#include <cstddef>
#include <string_view>

namespace engine {

class CompilerPages {
 public:
  /// Libraries whose code is released: the JIT compiler's.
  static bool IsCompilerLibrary(std::string_view path);
  /// Drops the resident pages of the executable, unwritten mappings of those libraries from this process
  /// (never a written page: relocated data keeps its contents). Returns the mappings released.
  static size_t Release();
};

}  // namespace engine
