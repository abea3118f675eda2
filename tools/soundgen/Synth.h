#pragma once
// A tiny offline synthesiser for arcade sound effects: mono float buffers at 44.1 kHz, oscillators with
// pitch sweeps, envelopes, seeded noise and simple filters. Everything is deterministic: the same recipe and
// seed give the same samples on every machine (no std distributions, whose output varies by library).

#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

/// Output sample rate, Hz.
constexpr int kRate = 44100;

/// A mono clip being built, samples in -1..1.
struct Clip {
  std::vector<float> samples;

  /// Length in seconds.
  double seconds() const { return static_cast<double>(samples.size()) / kRate; }
  /// Makes room for at least `seconds` of sound.
  void Reserve(double seconds);
  /// Adds `other` into this clip starting at `atSeconds`, scaled by `gain`.
  void Mix(const Clip& other, double atSeconds = 0, float gain = 1);
  /// Scales so the loudest sample reaches `peak` (0..1); a silent clip stays silent.
  void Normalise(float peak);
  /// Cuts the inaudible tail (samples below `threshold`) and anything past `maxSeconds`.
  void TrimTail(float threshold, double maxSeconds);
  /// Short fades at both ends so a clip never starts or stops with a click, seconds. The fade-in is short
  /// to keep the attack of taps and thumps crisp.
  void Declick(double fadeInSeconds = 0.001, double fadeOutSeconds = 0.006);
};

/// Seeded random numbers from a fixed generator (xorshift64*), identical everywhere.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  /// Uniform in [0, 1).
  float Uniform();
  /// Uniform in [-1, 1).
  float Signed() { return Uniform() * 2.0f - 1.0f; }

 private:
  uint64_t state_;
};

/// Oscillator shapes.
enum class Wave { Sine, Triangle, Square, Saw };

/// Attack-decay envelope with an exponential tail: rises linearly for `attack`, then falls as e^(-t/decay).
struct Envelope {
  double attack = 0.002;
  double decay = 0.1;
  /// Value of the envelope at time t (seconds), 0..1.
  float At(double t) const;
};

/// A tone of `seconds` whose pitch glides exponentially from `startHz` to `endHz`.
struct Tone {
  Wave wave = Wave::Sine;
  double startHz = 440;
  double endHz = 440;
  double seconds = 0.2;
  Envelope envelope;
  /// Vibrato depth (fraction of the pitch) and rate (Hz).
  double vibratoDepth = 0;
  double vibratoHz = 0;
  /// Square duty cycle, 0..1.
  double duty = 0.5;
};

/// Renders a tone.
Clip Render(const Tone& tone);

/// Filtered noise: a band around a centre that glides from `startHz` to `endHz` (a whoosh or a hiss).
struct NoiseBurst {
  double seconds = 0.2;
  double startHz = 1000;
  double endHz = 1000;
  /// Filter resonance: 0.5 gentle .. 5 whistling.
  double q = 0.8;
  Envelope envelope;
  /// True: low-pass (thumps, rumbles) instead of band-pass.
  bool lowPass = false;
};

/// Renders a noise burst from `noise`.
Clip Render(const NoiseBurst& burst, Noise& noise);

/// A bell: a sine with inharmonic partials, each decaying faster than the last.
Clip Bell(double hz, double seconds, double decay);

}  // namespace soundgen
