/*
 * Turns tone and noise recipes into mono sample buffers and supplies the operations that layer and
 * finish them. Both Render functions walk sample by sample, multiply a raw source by the envelope
 * and fade the end. Bell stacks rendered sines through Mix. Sums may pass 1 while layering, so
 * levels are settled by a later Normalise. Noise carries its state from draw to draw, so the order
 * of draws decides the result.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

size_t Frames(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate + 0.5); }

// Phase counts cycles, not radians. A square with duty 0.25 gives 1.2 for a quarter cycle, then
// -0.4, which averages zero.
double Shape(Wave wave, double phase, double duty) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    // Zero mean at any duty (no DC offset), and tamed: squares sound louder than their peak.
    case Wave::Square: return 1.6 * (p < duty ? 1 - duty : -duty);
    case Wave::Saw: return 0.8 * (2 * p - 1);
  }
  return 0;
}

// A cut-off tail would click where a layer stops inside a mix: every layer releases over its last 5 ms.
void FadeOut(Clip& clip) {
  const size_t n = std::min(Frames(0.005), clip.samples.size());
  for (size_t i = 0; i < n; ++i)
    clip.samples[clip.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace

// The threshold is absolute, so normalise first. The length cap can cut through loud sound, which
// Declick then softens.
void Clip::TrimTail(float threshold, double maxSeconds) {
  size_t end = samples.size();
  while (end > 0 && std::abs(samples[end - 1]) < threshold) --end;
  end = std::min(end, Frames(maxSeconds));
  samples.resize(end);
}

// Adds real silence, not just capacity, so seconds() grows too.
void Clip::Reserve(double seconds) {
  if (samples.size() < Frames(seconds)) samples.resize(Frames(seconds), 0.0f);
}

void Clip::Mix(const Clip& other, double atSeconds, float gain) {
  const size_t offset = Frames(atSeconds);
  if (samples.size() < offset + other.samples.size()) samples.resize(offset + other.samples.size(), 0.0f);
  for (size_t i = 0; i < other.samples.size(); ++i) samples[offset + i] += other.samples[i] * gain;
}

void Clip::Normalise(float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& s : samples) s *= scale;
}

void Clip::Declick(double fadeInSeconds, double fadeOutSeconds) {
  // Capping each fade at half the clip keeps the two from overlapping.
  const size_t in = std::min(Frames(fadeInSeconds), samples.size() / 2);
  const size_t out = std::min(Frames(fadeOutSeconds), samples.size() / 2);
  for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

float Noise::Uniform() {
  // A zero state would stay zero forever, hence the constructor's substitute seed.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t x = state_ * 0x2545F4914F6CDD1Dull;
  // Keeps the top 24 bits, which a float holds exactly, so the result never rounds up to 1.
  return static_cast<float>(x >> 40) / 16777216.0f;
}

float Envelope::At(double t) const {
  if (t < 0) return 0;
  // A zero attack never gets here, so nothing divides by zero.
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / std::max(decay, 1e-4)));
}

Clip Render(const Tone& tone) {
  Clip clip;
  const size_t n = Frames(tone.seconds);
  clip.samples.resize(n);
  double phase = 0;
  const double ratio = tone.endHz / tone.startHz;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
    // Equal times give equal pitch ratios: 440 to 880 Hz passes about 622 halfway. startHz must
    // not be zero.
    double hz = tone.startHz * std::pow(ratio, u);
    if (tone.vibratoDepth > 0) hz *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    clip.samples[i] = static_cast<float>(Shape(tone.wave, phase, tone.duty)) * tone.envelope.At(t);
    // Accumulating phase keeps the wave continuous while the pitch moves.
    phase += hz / kRate;
  }
  FadeOut(clip);
  return clip;
}

Clip Render(const NoiseBurst& burst, Noise& noise) {
  Clip clip;
  const size_t n = Frames(burst.seconds);
  clip.samples.resize(n);
  // Chamberlin state-variable filter: cheap, and stable for the centre frequencies used here.
  double low = 0, band = 0;
  const double ratio = burst.endHz / burst.startHz;
  const double damping = 1.0 / std::max(burst.q, 0.1);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
    // The cap of 7350 Hz holds f at or below 1, keeping the filter stable; a 7500 Hz burst runs at
    // 7350.
    const double hz = std::min(burst.startHz * std::pow(ratio, u), kRate / 6.0);
    const double f = 2 * std::sin(kTwoPi / 2 * hz / kRate);
    const double in = noise.Signed();
    // Uses the previous sample's band, so these updates must keep their order.
    low += f * band;
    const double high = in - low - damping * band;
    band += f * high;
    const double out = burst.lowPass ? low : band;
    clip.samples[i] = static_cast<float>(out) * burst.envelope.At(t);
  }
  FadeOut(clip);
  return clip;
}

Clip Bell(double hz, double seconds, double decay) {
  Clip clip;
  const double partials[][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.40, 0.25}, {8.93, 0.12}};
  for (const auto& p : partials) {
    Tone t;
    t.startHz = t.endHz = hz * p[0];
    t.seconds = seconds;
    // Higher partials die sooner: decay 0.18 gives 0.27 for the first and about 0.098 for the
    // second.
    t.envelope = {0.001, decay / p[0] * 1.5};
    clip.Mix(Render(t), 0, static_cast<float>(p[1]));
  }
  return clip;
}

}  // namespace soundgen
