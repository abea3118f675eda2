#include "services/backends/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace QuorvinExtra {

bool SdlUrlOpener::Open(const std::string& url) {
  // SDL_OpenURL needs no SDL_Init. The address stays out of the message: store links carry the package id.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  engine::Log::Warning(std::string("UrlOpener: the system could not open the link: ") + SDL_GetError());
  return false;
}

}  // namespace QuorvinExtra
