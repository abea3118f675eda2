#pragma once
// Value types shared by the whole engine. +x right, +y up, +z forward (left-handed); angles in degrees at
// every interface. GLM's matrices and quaternions are handedness-free, so they serve as they are.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

/// Linear RGBA colour, each channel 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  friend constexpr bool operator==(const Color&, const Color&) = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  /// The engine's yellow: a warm one, not pure (1, 1, 0).
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  /// The engine's gray: half intensity.
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

/// Axis-aligned box given by centre and extents (half size).
struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};

  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
  /// Grows the box so it also encloses `other`.
  void Encapsulate(const Bounds& other) {
    Vec3 lo = glm::min(Min(), other.Min());
    Vec3 hi = glm::max(Max(), other.Max());
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  /// Grows the box so it also encloses `point`.
  void Encapsulate(const Vec3& point) { Encapsulate(Bounds{point, Vec3(0)}); }
  bool Contains(const Vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, Min())) && glm::all(glm::lessThanEqual(p, Max()));
  }
  static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

}  // namespace engine
