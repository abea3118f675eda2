#pragma once
// How Rigidbody::AddForce and AddTorque read their vector.

namespace engine {

/// Interpretation of a force or torque handed to a rigid body.
enum class ForceMode {
  Force,           // newtons (newton-metres), applied over the next step; mass matters
  Impulse,         // newton-seconds, applied at once; mass matters
  VelocityChange,  // metres (radians) per second added at once; mass ignored
  Acceleration,    // metres (radians) per second squared over the next step; mass ignored
};

}  // namespace engine
