#pragma once
// One linked GL shader program and its uniform locations.

#include <string>

#include "engine/render/GlApi.h"

namespace engine {

class GlProgram {
 public:
  /// Compiles and links `vertex` and `fragment` (full sources); false with the driver's log in `error`.
  bool Build(const GlApi& gl, const std::string& vertex, const std::string& fragment, const char* name,
             std::string* error);
  /// Deletes the program (the context must be current).
  void Destroy(const GlApi& gl);
  /// Location of a uniform (-1 when the compiler removed it, which GL then ignores).
  GLint Uniform(const GlApi& gl, const char* uniformName) const;
  /// The GL program name (0 before Build).
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace engine
