/*
 * Fills the function table by name and gathers the failures, so one error message lists them
 * together.
 */
#include "engine/render/GlApi.h"

namespace engine {

bool GlApi::Load(GlProcLoader loader, std::string* error) {
  std::string missing;
  if (!loader) {
    if (error) *error = "no GL loader given";
    return false;
  }
// The row for Clear looks up "glClear"; a failure adds that name, with a comma before it unless it
// is the first.
#define BW_GL_LOAD(type, name)                       \
  name = reinterpret_cast<type>(loader("gl" #name)); \
  if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
  BW_GL_FUNCTIONS(BW_GL_LOAD)
#undef BW_GL_LOAD
  if (!missing.empty() && error) *error = "missing GL entry points: " + missing;
  return missing.empty();
}

}  // namespace engine
