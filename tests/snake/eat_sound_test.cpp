// The eating sound the game ships (content/sounds/eat.wav) is its synthesis, sample for sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "snake/eat_sound.h"

namespace snake {
namespace {

const std::string kEatWav = SNAKE_SOURCE_DIR "/content/sounds/eat.wav";

TEST(EatSoundTest, TheCommittedFileIsTheSynthesizedSound) {
  AudioClip made = SynthesizeEatSound();
  if (std::getenv("SNAKE_WRITE_SOUNDS")) {
    ASSERT_TRUE(WriteWav(kEatWav, made));
  }
  AudioClip file;
  std::string error;
  ASSERT_TRUE(ReadWav(kEatWav, file, error)) << error << " (make it with SNAKE_WRITE_SOUNDS=1)";
  EXPECT_EQ(file.samples, made.samples);
  EXPECT_NEAR(made.Seconds(), 0.14f, 0.01f);
  int16_t peak = 0;
  for (int16_t s : made.samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_GT(peak, 10000);  // audible, not clipped flat
  EXPECT_LT(std::abs(made.samples.back()), 200);  // ends in silence: no click when it stops
}

}  // namespace
}  // namespace snake
