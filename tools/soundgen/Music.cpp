#include "Music.h"

#include <array>
#include <cmath>

namespace soundgen {
namespace {

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Chords as MIDI notes of their root (major or minor triads), one per bar, repeating.
struct Chord {
  int root;
  bool minor;
  int Third() const { return root + (minor ? 3 : 4); }
  int Fifth() const { return root + 7; }
};

// A bar-long rhythm of the melody: onsets in eighths (0..7) and lengths in eighths.
struct Rhythm {
  std::array<int, 8> onset;
  std::array<int, 8> length;
  int count;
};

constexpr Rhythm kRhythms[] = {
    {{0, 2, 3, 4, 6, 0, 0, 0}, {2, 1, 1, 2, 2, 0, 0, 0}, 5},
    {{0, 1, 2, 4, 0, 0, 0, 0}, {1, 1, 2, 4, 0, 0, 0, 0}, 4},
    {{0, 3, 4, 6, 7, 0, 0, 0}, {3, 1, 2, 1, 1, 0, 0, 0}, 5},
    {{0, 2, 4, 0, 0, 0, 0, 0}, {2, 2, 4, 0, 0, 0, 0, 0}, 3},
};

// The loop being written: notes land at a beat position; whatever rings past the end wraps to the start.
class Score {
 public:
  Score(const Track& t) : beat_(60.0 / t.bpm), length_(t.seconds()) { mix_.Reserve(length_ + 4.0); }
  double beat() const { return beat_; }
  void Add(const Clip& c, double beats, float gain) { mix_.Mix(c, beats * beat_, gain); }
  Clip Loop(float peak) {
    const size_t n = static_cast<size_t>(std::llround(length_ * kRate));
    Clip out;
    out.samples.assign(n, 0.0f);
    for (size_t i = 0; i < mix_.samples.size(); ++i) out.samples[i % n] += mix_.samples[i];
    out.Normalise(peak);
    return out;
  }

 private:
  double beat_;
  double length_;
  Clip mix_;
};

Clip Kick() {
  Tone t;
  t.startHz = 150;
  t.endHz = 42;
  t.seconds = 0.28;
  t.envelope = {0.001, 0.09};
  return Render(t);
}

Clip Snare(Noise& n) {
  NoiseBurst b;
  b.seconds = 0.18;
  b.startHz = b.endHz = 1900;
  b.q = 0.7;
  b.envelope = {0.001, 0.05};
  Clip c = Render(b, n);
  Tone body;
  body.startHz = 240;
  body.endHz = 170;
  body.seconds = 0.1;
  body.envelope = {0.001, 0.03};
  c.Mix(Render(body), 0, 0.5f);
  return c;
}

Clip Hat(Noise& n, double decay) {
  NoiseBurst b;
  b.seconds = 0.08;
  b.startHz = b.endHz = 7500;
  b.q = 1.1;
  b.envelope = {0.0005, decay};
  return Render(b, n);
}

Clip Pluck(Wave wave, int midi, double seconds, double decay, double duty = 0.5) {
  Tone t;
  t.wave = wave;
  t.startHz = t.endHz = Hz(midi);
  t.seconds = seconds;
  t.envelope = {0.003, decay};
  t.duty = duty;
  return Render(t);
}

Clip Lead(int midi, double seconds) {
  Tone t;
  t.wave = Wave::Triangle;
  t.startHz = t.endHz = Hz(midi);
  t.seconds = seconds + 0.25;
  t.envelope = {0.01, seconds * 0.9 + 0.05};
  t.vibratoDepth = 0.004;
  t.vibratoHz = 5.5;
  Clip c = Render(t);
  Tone edge = t;
  edge.wave = Wave::Square;
  edge.duty = 0.25;
  edge.envelope = {0.005, 0.08};
  c.Mix(Render(edge), 0, 0.18f);
  return c;
}

// A melody note for a chord: mostly its tones, sometimes a step between them, in the octave above `base`.
int MelodyNote(const Chord& chord, int base, Noise& n, int previous) {
  const int tones[] = {chord.root, chord.Third(), chord.Fifth(), chord.root + 12, chord.Third() + 12};
  int best = tones[0];
  float bestScore = 1e9f;
  for (int candidate : tones) {
    int note = candidate;
    while (note < base) note += 12;
    while (note > base + 14) note -= 12;
    // Prefer small leaps from the previous note, with a seeded nudge so phrases differ.
    const float score = static_cast<float>(std::abs(note - previous)) + 6.0f * n.Uniform();
    if (score < bestScore) bestScore = score, best = note;
  }
  return best;
}

// The common arrangement: four-bar phrases A A' B A' over the progression; drums, bass on eighths,
// off-beat chord stabs and a melody whose phrase A repeats so the tune is recognisable.
Clip Arrange(const Track& track, Noise& n, const std::array<Chord, 4>& chords, bool busy, float leadGain) {
  Score s(track);
  const Clip kick = Kick();
  const Clip snare = Snare(n);
  const Clip hatClosed = Hat(n, 0.012);
  const Clip hatOpen = Hat(n, 0.05);
  // The melody of one phrase (four bars), then reused.
  struct Note {
    double at;
    double len;
    int midi;
  };
  std::array<std::vector<Note>, 2> phrases;
  for (int p = 0; p < 2; ++p) {
    int previous = 76;
    for (int bar = 0; bar < 4; ++bar) {
      const Rhythm& r = kRhythms[static_cast<size_t>(n.Uniform() * 4) % 4];
      for (int k = 0; k < r.count; ++k) {
        const int note = MelodyNote(chords[static_cast<size_t>(bar)], 72, n, previous);
        previous = note;
        phrases[static_cast<size_t>(p)].push_back(
            {bar * 4 + r.onset[static_cast<size_t>(k)] * 0.5, r.length[static_cast<size_t>(k)] * 0.5, note});
      }
    }
  }
  for (int bar = 0; bar < track.bars; ++bar) {
    const double b0 = bar * 4.0;
    const Chord& chord = chords[static_cast<size_t>(bar % 4)];
    // Drums: kick on one and three (and the "and" of three when busy), snare on two and four, hats on eighths.
    s.Add(kick, b0, 0.9f);
    s.Add(kick, b0 + 2, 0.9f);
    if (busy) s.Add(kick, b0 + 2.5, 0.6f);
    s.Add(snare, b0 + 1, busy ? 0.55f : 0.35f);
    s.Add(snare, b0 + 3, busy ? 0.55f : 0.35f);
    for (int e = 0; e < 8; ++e) s.Add(e % 2 ? hatOpen : hatClosed, b0 + e * 0.5, e % 2 ? 0.12f : 0.16f);
    // Bass: the root on eighths, the fifth on the last two.
    for (int e = 0; e < 8; ++e) {
      const int note = (e >= 6 ? chord.Fifth() : chord.root) - 24;
      s.Add(Pluck(Wave::Triangle, note, 0.3, 0.16), b0 + e * 0.5, 0.55f);
      s.Add(Pluck(Wave::Square, note + 12, 0.15, 0.05, 0.3), b0 + e * 0.5, 0.06f);
    }
    // Chord stabs on the off-beats.
    for (int e = 1; e < 8; e += 2) {
      for (int tone : {chord.root, chord.Third(), chord.Fifth()})
        s.Add(Pluck(Wave::Square, tone, 0.2, 0.07, 0.25), b0 + e * 0.5, 0.07f);
    }
    // Melody: phrase A, A, B, A over every sixteen bars.
    const int phraseOf[4] = {0, 0, 1, 0};
    if (bar % 4 == 0) {
      const auto& phrase = phrases[static_cast<size_t>(phraseOf[(bar / 4) % 4])];
      for (const Note& note : phrase) s.Add(Lead(note.midi, note.len * s.beat()), b0 + note.at, leadGain);
    }
  }
  return s.Loop(0.8f);
}

// C major. In play: I V vi IV at 120 bpm, full drums.
Clip MusicPlay(const Track& t, Noise& n) {
  return Arrange(t, n, {Chord{60, false}, Chord{67, false}, Chord{69, true}, Chord{65, false}}, true, 0.32f);
}

// F major. On the screens: I vi IV V at 100 bpm, lighter drums.
Clip MusicMenu(const Track& t, Noise& n) {
  return Arrange(t, n, {Chord{65, false}, Chord{62, true}, Chord{70, false}, Chord{72, false}}, false, 0.3f);
}

}  // namespace

const std::vector<Track>& Tracks() {
  static const std::vector<Track> tracks = {
      {"musicMenu", 100, 16, MusicMenu},
      {"musicPlay", 120, 16, MusicPlay},
  };
  return tracks;
}

}  // namespace soundgen
