/*
 * Compiles a vertex and a fragment source and links them into one program, whose GL name is kept
 * in id_. Build stops at the first failing step, frees what it made and leaves id_ at 0, so
 * Destroy is harmless after a failure.
 */
#include "engine/render/GlProgram.h"

#include <vector>

namespace engine {
namespace {

GLuint Compile(const GlApi& gl, GLenum type, const std::string& source, std::string* log) {
  GLuint shader = gl.CreateShader(type);
  const char* text = source.c_str();
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The buffer has at least one zero byte, so a driver that reports no log gives an empty
    // string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, length, nullptr, text.data());
    *log = text.data();
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// A fresh or destroyed program is expected here, because id_ is overwritten without deleting an
// earlier one.
bool GlProgram::Build(const GlApi& gl, const std::string& vertex, const std::string& fragment, const char* name,
                      std::string* error) {
  std::string log;
  GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, &log);
  if (!vs) {
    if (error) *error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragment, &log);
  if (!fs) {
    gl.DeleteShader(vs);
    if (error) *error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  id_ = gl.CreateProgram();
  gl.AttachShader(id_, vs);
  gl.AttachShader(id_, fs);
  gl.LinkProgram(id_);
  // Attached shaders are merely marked for deletion here; GL frees them together with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    gl.GetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    gl.GetProgramInfoLog(id_, length, nullptr, text.data());
    if (error) *error = std::string(name) + " link: " + text.data();
    gl.DeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

void GlProgram::Destroy(const GlApi& gl) {
  if (id_) gl.DeleteProgram(id_);
  id_ = 0;
}

GLint GlProgram::Uniform(const GlApi& gl, const char* uniformName) const {
  return gl.GetUniformLocation(id_, uniformName);
}

}  // namespace engine
