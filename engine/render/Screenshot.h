#pragma once
// Writing frames to PNG files.

#include <string>

namespace engine {

class Texture;

class Screenshot {
 public:
  /// Writes `image` (RGBA8, top row first) as a PNG at `path`; logs and returns false on failure.
  static bool SavePng(const Texture& image, const std::string& path);
};

}  // namespace engine
