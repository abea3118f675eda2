#include "Voices.h"

#include <cmath>

namespace soundgen {
namespace {

// Note frequencies (equal temperament, A4 = 440 Hz) by MIDI number: bright major keys keep the game cheerful.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

constexpr int C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, B5 = 83, C6 = 84, D6 = 86, E6 = 88, G6 = 91, C7 = 96;

Tone Blip(Wave wave, double hz, double seconds, double decay, double endHz = 0) {
  Tone t;
  t.wave = wave;
  t.startHz = hz;
  t.endHz = endHz > 0 ? endHz : hz;
  t.seconds = seconds;
  t.envelope = {0.002, decay};
  return t;
}

NoiseBurst Whoosh(double seconds, double fromHz, double toHz, double attack, double decay, double q = 1.2) {
  NoiseBurst b;
  b.seconds = seconds;
  b.startHz = fromHz;
  b.endHz = toHz;
  b.q = q;
  b.envelope = {attack, decay};
  return b;
}

NoiseBurst Thump(double seconds, double hz, double decay) {
  NoiseBurst b;
  b.seconds = seconds;
  b.startHz = hz;
  b.endHz = hz * 0.6;
  b.q = 0.7;
  b.lowPass = true;
  b.envelope = {0.001, decay};
  return b;
}

// Clips stay short (under 0.68 s, about 60 KB): they are one-shots over each other, not music. The landing
// cheers and the win jingle are the exceptions, at up to 1.2 s and 2.4 s.
constexpr double kMaxSeconds = 0.68;

Clip Finish(Clip c, float peak = 0.85f, double maxSeconds = kMaxSeconds) {
  c.Normalise(peak);
  c.TrimTail(0.001f, maxSeconds);  // about -60 dB
  c.Declick();
  return c;
}

Clip BtnTap(Noise& n) {
  Clip c = Render(Blip(Wave::Sine, 700, 0.07, 0.02, 1200));
  c.Mix(Render(Whoosh(0.01, 4000, 4000, 0.0005, 0.003, 0.8), n), 0, 0.3f);
  return Finish(c, 0.7f);
}

Clip CoinRun(Noise&) {
  // A quick up-and-up ticker, like a counter spinning.
  Clip c;
  const int notes[] = {E6, G6, C7, E6, G6, C7, G6, C7};
  for (int i = 0; i < 8; ++i) c.Mix(Render(Blip(Wave::Square, Note(notes[i]), 0.06, 0.025)), i * 0.045, 0.5f);
  return Finish(c, 0.6f);
}

Clip Ding(Noise&) { return Finish(Bell(Note(G6), 0.5, 0.18), 0.7f); }

Clip Positive(Noise&) {
  Clip c;
  const int notes[] = {C5, E5, G5, C6};
  for (int i = 0; i < 4; ++i) c.Mix(Render(Blip(Wave::Triangle, Note(notes[i]), 0.25, 0.09)), i * 0.07);
  c.Mix(Bell(Note(C7), 0.3, 0.1), 0.21, 0.3f);
  return Finish(c);
}

Clip Negative(Noise&) {
  // A soft "wah-wah": two falling square notes, friendly rather than harsh.
  Clip c;
  Tone a = Blip(Wave::Square, Note(G5 - 12), 0.2, 0.12, Note(G5 - 13));
  a.duty = 0.3;
  Tone b = Blip(Wave::Square, Note(E5 - 12), 0.3, 0.16, Note(D5 - 13));
  b.duty = 0.3;
  b.vibratoDepth = 0.02;
  b.vibratoHz = 7;
  c.Mix(Render(a), 0, 0.6f);
  c.Mix(Render(b), 0.16, 0.6f);
  return Finish(c, 0.65f);
}

Clip SwipeHeavy(Noise& n) {
  Clip c = Render(Whoosh(0.32, 300, 2500, 0.12, 0.08, 1.0), n);
  c.Mix(Render(Blip(Wave::Sine, 140, 0.2, 0.06, 60)), 0.12, 0.6f);
  return Finish(c, 0.7f);
}

Clip Buy(Noise& n) {
  // Cash-register sparkle: two bright blips and a shimmer.
  Clip c;
  c.Mix(Render(Blip(Wave::Square, Note(B5), 0.06, 0.03)), 0, 0.5f);
  c.Mix(Render(Blip(Wave::Square, Note(E6), 0.25, 0.08)), 0.06, 0.5f);
  c.Mix(Bell(Note(C7), 0.3, 0.12), 0.08, 0.3f);
  c.Mix(Render(Whoosh(0.2, 8000, 9000, 0.01, 0.05, 2), n), 0.06, 0.15f);
  return Finish(c, 0.75f);
}

Clip CoinEat(Noise&) {
  // The classic two-step coin chime.
  Clip c;
  c.Mix(Render(Blip(Wave::Square, Note(B5), 0.07, 0.05)), 0, 0.5f);
  c.Mix(Render(Blip(Wave::Square, Note(E6), 0.25, 0.08)), 0.06, 0.5f);
  return Finish(c, 0.6f);
}

Clip CoinChestEat(Noise& n) {
  Clip c = CoinEat(n);
  const int notes[] = {G6, C7, E6 + 12, G6 + 12};
  for (int i = 0; i < 4; ++i) c.Mix(Bell(Note(notes[i]), 0.25, 0.08), 0.14 + i * 0.06, 0.25f);
  c.Mix(Render(Blip(Wave::Triangle, Note(C5), 0.3, 0.1)), 0, 0.4f);
  return Finish(c, 0.8f);
}

Clip Footstep(Noise& n) {
  Clip c = Render(Thump(0.07, 900, 0.018), n);
  c.Mix(Render(Whoosh(0.03, 3000, 2000, 0.001, 0.006, 0.7), n), 0, 0.2f);
  return Finish(c, 0.45f);
}

Clip Jump(Noise& n) {
  Clip c = Render(Blip(Wave::Sine, 280, 0.16, 0.08, 760));
  c.Mix(Render(Whoosh(0.15, 800, 2500, 0.02, 0.05), n), 0, 0.4f);
  return Finish(c, 0.6f);
}

Clip FlipOne(Noise& n) {
  Clip c = Render(Whoosh(0.2, 500, 1800, 0.06, 0.05, 1.5), n);
  c.Mix(Render(Blip(Wave::Triangle, Note(A5), 0.12, 0.05, Note(D6))), 0.05, 0.25f);
  return Finish(c, 0.6f);
}

Clip FlipJump(Noise& n) {
  Clip c = Render(Whoosh(0.32, 400, 3000, 0.1, 0.08, 1.3), n);
  c.Mix(Render(Blip(Wave::Sine, 330, 0.25, 0.12, 900)), 0, 0.5f);
  return Finish(c, 0.7f);
}

Clip Trampoline(Noise&) {
  // "Boing": a rising sine with a wobble.
  Tone t = Blip(Wave::Sine, 160, 0.4, 0.16, 460);
  t.vibratoDepth = 0.06;
  t.vibratoHz = 14;
  Clip c = Render(t);
  c.Mix(Render(Blip(Wave::Triangle, 320, 0.35, 0.12, 920)), 0, 0.25f);
  return Finish(c, 0.7f);
}

Clip CrystalShatter(Noise& n) {
  Clip c = Render(Whoosh(0.4, 6000, 3000, 0.001, 0.09, 0.9), n);
  for (int i = 0; i < 10; ++i) {
    const double hz = 2000 + 3500 * n.Uniform();
    const double early = n.Uniform();  // draws in separate statements: argument order is unspecified
    const double at = 0.3 * early * n.Uniform();
    c.Mix(Bell(hz, 0.18, 0.04), at, 0.35f);
  }
  return Finish(c, 0.65f);
}

Clip SwingIn(Noise& n) {
  Clip c = Render(Whoosh(0.18, 2000, 600, 0.04, 0.05, 1.2), n);
  c.Mix(Render(Blip(Wave::Triangle, 520, 0.06, 0.02, 400)), 0.15, 0.6f);  // the clack of the grip
  return Finish(c, 0.6f);
}

Clip SwingOut(Noise& n) {
  Clip c = Render(Whoosh(0.3, 500, 2800, 0.1, 0.07, 1.4), n);
  c.Mix(Render(Blip(Wave::Sine, 400, 0.25, 0.1, 1000)), 0.04, 0.35f);
  return Finish(c, 0.65f);
}

Clip Crash(Noise& n) {
  Clip c = Render(Thump(0.5, 1800, 0.14), n);
  c.Mix(Render(Blip(Wave::Sine, 130, 0.45, 0.15, 40)), 0, 0.9f);
  c.Mix(Render(Whoosh(0.25, 2500, 1200, 0.001, 0.05, 0.6), n), 0, 0.3f);
  return Finish(c, 0.85f);
}

// A small crowd cheering: a hiss of many voices (band-passed noise swelling and fading around the vowels'
// formants) with a few "whoo"s gliding up, each voice at its own seeded pitch and time.
Clip Crowd(Noise& n, double seconds, int whoos) {
  Clip c;
  for (const double formant : {700.0, 1150.0, 2400.0}) {
    c.Mix(Render(Whoosh(seconds, formant * 0.9, formant * 1.05, 0.09, seconds * 0.35, 1.6), n), 0, 0.35f);
  }
  for (int i = 0; i < whoos; ++i) {
    const double start = 380 + 260 * n.Uniform();
    Tone t = Blip(Wave::Triangle, start, seconds * 0.7, seconds * 0.3, start * (1.35 + 0.3 * n.Uniform()));
    t.envelope.attack = 0.06;
    t.vibratoDepth = 0.02;
    t.vibratoHz = 6 + 2 * n.Uniform();
    c.Mix(Render(t), 0.02 + 0.12 * n.Uniform(), 0.12f);
  }
  return c;
}

Clip Stack(Noise& n) {
  Clip c = Render(Thump(0.12, 700, 0.03), n);
  c.Mix(Render(Blip(Wave::Sine, 150, 0.1, 0.03, 90)), 0, 0.7f);
  c.Mix(Bell(Note(G5), 0.3, 0.12), 0.02, 0.3f);
  c.Mix(Bell(Note(D6), 0.3, 0.12), 0.05, 0.25f);
  c.Mix(Crowd(n, 1.0, 3), 0.04, 0.5f);
  return Finish(c, 0.75f, 1.2);
}

Clip StackWin(Noise& n) {
  Clip c = Render(Thump(0.12, 700, 0.03), n);
  c.Mix(Render(Blip(Wave::Sine, 150, 0.1, 0.03, 90)), 0, 0.7f);
  const int notes[] = {C6, E6, G6, C7};
  for (int i = 0; i < 4; ++i) c.Mix(Bell(Note(notes[i]), 0.4, 0.12), 0.03 + i * 0.06, 0.3f);
  c.Mix(Render(Blip(Wave::Triangle, Note(C5), 0.4, 0.14)), 0.2, 0.3f);
  c.Mix(Crowd(n, 1.15, 6), 0.04, 0.65f);
  return Finish(c, 0.8f, 1.2);
}

Clip Snare(Noise& n, double decay) {
  Clip c = Render(Whoosh(decay * 5, 2500, 1800, 0.001, decay, 0.6), n);
  c.Mix(Render(Blip(Wave::Triangle, 190, decay * 4, decay, 160)), 0, 0.5f);
  return c;
}

Clip WinDrumRoll(Noise& n) {
  // Hits that come faster and louder, ending on an accent.
  Clip c;
  double t = 0, gap = 0.08;
  float gain = 0.3f;
  while (t < 0.5) {
    c.Mix(Snare(n, 0.025), t, gain);
    t += gap;
    gap = std::max(0.032, gap * 0.88);
    gain = std::min(1.0f, gain * 1.08f);
  }
  c.Mix(Snare(n, 0.035), 0.52, 1.2f);
  return Finish(c, 0.8f);
}

Clip WinBoom(Noise& n) {
  Clip c = Render(Blip(Wave::Sine, 110, 0.62, 0.2, 38));
  c.Mix(Render(Thump(0.5, 900, 0.12), n), 0, 0.8f);
  c.Mix(Render(Whoosh(0.4, 4000, 1500, 0.002, 0.08, 0.5), n), 0, 0.25f);
  return Finish(c, 0.9f);
}

Clip WinFlip(Noise& n) {
  Clip c = Render(Whoosh(0.36, 400, 3500, 0.12, 0.08, 1.3), n);
  Tone t = Blip(Wave::Triangle, Note(C5), 0.35, 0.14, Note(C6));
  c.Mix(Render(t), 0, 0.4f);
  return Finish(c, 0.7f);
}

Clip WinFinal(Noise& n) {
  // The win jingle: "ta-da-da, ta-da-DAA", a rising run in triplets, two pick-ups and a held major chord
  // with a shimmer of bells, a cymbal swell and the crowd.
  Clip c;
  const int run[] = {G5 - 12, C5, E5, G5, E5};
  const double at[] = {0, 0.11, 0.22, 0.44, 0.66};
  for (int i = 0; i < 5; ++i) {
    c.Mix(Render(Blip(Wave::Square, Note(run[i]), 0.18, 0.1)), at[i], 0.28f);
    c.Mix(Render(Blip(Wave::Triangle, Note(run[i] - 12), 0.18, 0.12)), at[i], 0.3f);
  }
  const int chord[] = {C5, E5, G5, C6};
  for (int note : chord) {
    Tone t = Blip(Wave::Triangle, Note(note), 1.6, 0.7);
    t.vibratoDepth = 0.005;
    t.vibratoHz = 5.5;
    c.Mix(Render(t), 0.88, 0.33f);
    Tone s = Blip(Wave::Square, Note(note), 1.2, 0.35);
    s.duty = 0.25;
    c.Mix(Render(s), 0.88, 0.07f);
  }
  c.Mix(Render(Blip(Wave::Triangle, Note(C5 - 24), 1.2, 0.5)), 0.88, 0.4f);
  for (int i = 0; i < 4; ++i) c.Mix(Bell(Note(C7 + (i % 2 ? 7 : 0)), 0.6, 0.2), 0.88 + 0.12 * i, 0.12f);
  c.Mix(Render(Whoosh(1.4, 6000, 9000, 0.02, 0.45, 0.6), n), 0.86, 0.25f);
  c.Mix(Crowd(n, 1.4, 6), 0.9, 0.45f);
  return Finish(c, 0.85f, 2.4);
}

Clip WinFirework(Noise& n) {
  // A pop, then a crackle of tiny sparks.
  Clip c = Render(Thump(0.08, 2500, 0.015), n);
  c.Mix(Render(Whoosh(0.05, 5000, 4000, 0.0005, 0.01, 0.7), n), 0, 0.6f);
  for (int i = 0; i < 14; ++i) {
    // One draw per statement, so every compiler takes them in the same order.
    const double at = 0.05 + 0.3 * n.Uniform();
    const double hz = 6000 + 3000 * n.Uniform();
    const float gain = 0.3f + 0.3f * n.Uniform();
    const Clip spark = Render(Whoosh(0.012, hz, 5000, 0.0005, 0.003, 1.5), n);
    c.Mix(spark, at, gain);
  }
  return Finish(c, 0.7f);
}

}  // namespace

const std::vector<Voice>& Voices() {
  static const std::vector<Voice> voices = {
      {"btnTap", BtnTap},
      {"coinRun", CoinRun},
      {"ding", Ding},
      {"positive", Positive},
      {"negative", Negative},
      {"swipeHeavy", SwipeHeavy},
      {"buy", Buy},
      {"coinEat", CoinEat},
      {"coinChestEat", CoinChestEat},
      {"footstep", Footstep},
      {"jump", Jump},
      {"flipOne", FlipOne},
      {"flipJump", FlipJump},
      {"trampoline", Trampoline},
      {"crystalShatter", CrystalShatter},
      {"swingIn", SwingIn},
      {"swingOut", SwingOut},
      {"crash", Crash},
      {"stack", Stack},
      {"stackWin", StackWin},
      {"winDrumRoll", WinDrumRoll},
      {"winBoom", WinBoom},
      {"winFlip", WinFlip},
      {"winFinal", WinFinal},
      {"winFirework", WinFirework},
  };
  return voices;
}

}  // namespace soundgen
