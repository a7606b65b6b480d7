/*
 * Computes the eating sound sample by sample as 16-bit mono, mixing a falling tone with a brief
 * burst of noise.
 */
#include "snake/eat_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace snake {

AudioClip SynthesizeEatSound(int sampleRate) {
  constexpr double kSeconds = 0.14;
  constexpr double kStartHz = 720, kEndHz = 330;
  constexpr double kPi = 3.14159265358979323846;
  AudioClip clip;
  clip.sampleRate = sampleRate;
  clip.channels = 1;
  // At 22050 samples a second this gives 3087 samples.
  const int n = static_cast<int>(kSeconds * sampleRate);
  clip.samples.resize(static_cast<size_t>(n));
  double phase = 0;
  uint32_t noise = 12345;  // a fixed stream, so the sound is the same on every machine
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double u = t / kSeconds;
    double hz = kStartHz * std::pow(kEndHz / kStartHz, u);  // exponential glide
    // Phase is summed step by step because the pitch changes; using hz times t would bend the
    // glide.
    phase += 2 * kPi * hz / sampleRate;
    double attack = std::min(1.0, t / 0.004);
    // The last factor falls to zero at the end, so the sound does not stop with a click.
    double envelope = attack * std::exp(-5.0 * u) * (1 - u);
    noise = noise * 1664525u + 1013904223u;
    // The top 24 bits of the noise are mapped to -1 up to just under 1.
    double click = (static_cast<double>(noise >> 8) / 8388608.0 - 1) * std::exp(-t / 0.003) * 0.35;
    double tone = std::sin(phase) + 0.3 * std::sin(2 * phase);
    double v = (tone * 0.55 * envelope + click) * 0.9;
    clip.samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  }
  return clip;
}

}  // namespace snake
