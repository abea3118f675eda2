#pragma once
// Makes the animation components nameable by templates and layouts ("Pulser", "pulser": {...}).

namespace QuorvinExtra {

/// Registers Mover, Pulser, Roller, Spinner, Tilter, Zoomer, TagAnimator and ParticlesWrapper.
void RegisterAnimComponents();

}  // namespace QuorvinExtra
