// A sound as 16-bit PCM samples, and the WAV files we keep sounds in (RIFF, PCM, 16 bit, mono
// or stereo). Clips are named by their file under content/ ("sounds/click.wav") and loaded once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snake {

struct AudioClip {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved
  float Seconds() const {
    return samples.empty() ? 0.0f : static_cast<float>(samples.size()) / static_cast<float>(channels * sampleRate);
  }
};

// False with `error` naming the problem ("not a RIFF file", "8-bit samples are not supported").
bool ReadWav(const std::string& path, AudioClip& clip, std::string& error);
bool WriteWav(const std::string& path, const AudioClip& clip);

class AudioClips {
 public:
  // The clip of a content file, loaded on first use; nullptr (logged once, with the path and the
  // problem) when it cannot be read.
  static const AudioClip* Get(const std::string& name);
  static void Clear();
};

}  // namespace snake
