#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

bool Screenshot::SavePng(const Texture& image, const std::string& path) {
  if (image.width() <= 0 || image.height() <= 0) {
    Log::Error("Render: screenshot '" + path + "' not written: the image is empty");
    return false;
  }
  // libstb ships compiled; its writer is used as a library, never re-implemented here.
  const int comp = image.bytesPerPixel();  // an Alpha8 image goes out as grey
  int ok =
      stbi_write_png(path.c_str(), image.width(), image.height(), comp, image.pixels().data(), image.width() * comp);
  if (!ok) {
    Log::Error("Render: could not write screenshot '" + path + "' (check that the folder exists and is writable)");
    return false;
  }
  Log::Info("Render: screenshot written to " + path);
  return true;
}

}  // namespace engine
