#pragma once
// An object a TagAnimator can play flip-books on: its tags and the image that shows the frames.

#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace QuorvinExtra {

class ITagAnimated {
 public:
  virtual ~ITagAnimated() = default;
  /// The object's tags.
  virtual std::vector<std::string> Tags() const = 0;
  /// The image that shows the frames; null when it has none.
  virtual engine::Image* Renderer() const = 0;
};

}  // namespace QuorvinExtra
