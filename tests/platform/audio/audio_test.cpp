// Sounds: WAV files read and written, the committed eating sound equal to its synthesis, and
// audio sources that log every play and stay silent (never failing) without a device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/eat_sound.h"
#include "platform/audio/install.h"
#include "platform/content/content.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace snake {
namespace {

const std::string kEatWav = SNAKE_SOURCE_DIR "/content/sounds/eat.wav";

std::string TempPath(const char* name) { return (std::filesystem::path(testing::TempDir()) / name).string(); }

TEST(WavTest, WhatIsWrittenReadsBack) {
  AudioClip clip;
  clip.sampleRate = 8000;
  clip.channels = 2;
  clip.samples = {0, 1, -1, 32767, -32768, 1234};
  std::string path = TempPath("round_trip.wav");
  ASSERT_TRUE(WriteWav(path, clip));
  AudioClip back;
  std::string error;
  ASSERT_TRUE(ReadWav(path, back, error)) << error;
  EXPECT_EQ(back.sampleRate, 8000);
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.samples, clip.samples);
}

TEST(WavTest, BadFilesAreRefusedWithTheProblem) {
  struct Case { const char* what; std::string bytes; const char* error; };
  std::string header8 = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 36);
  const Case cases[] = {
      {"garbage", "hello, world", "not a RIFF WAVE file"},
      {"8-bit samples", header8 + std::string("data\x02\0\0\0\x80\x80", 10), "only 16-bit samples are supported"},
      {"truncated data", std::string("RIFF\x24\0\0\0WAVEdata\xff\0\0\0\x01\x02", 22), "chunk runs past the end of the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = TempPath("bad.wav");
    std::ofstream(path, std::ios::binary) << c.bytes;
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(ReadWav(path, clip, error));
    EXPECT_EQ(error, c.error);
  }
}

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

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallAudio();
    Content::SetRoot(SNAKE_SOURCE_DIR "/content");
    AudioClips::Clear();
    EventLog::SetCapture(true);
    EventLog::ClearCaptured();
    Log::Clear();
  }
  void TearDown() override {
    Audio::Close();
    EventLog::SetCapture(false);
    EventLog::ClearCaptured();
  }
  AudioSource& Source(const char* clip, float pitch) {
    auto& s = scene.CreateObject("Head").Attach<AudioSource>();
    s.clip.name = clip;
    s.pitch = pitch;
    return s;
  }
  Scene scene;
};

TEST_F(AudioSourceTest, EveryPlayIsASoundEventAndNoDeviceIsSilentPlay) {
  ASSERT_FALSE(Audio::IsOpen());
  AudioSource& s = Source("sounds/eat.wav", 1.1f);
  s.Play();
  s.pitch = 0.9f;
  s.Play();
  ASSERT_EQ(EventLog::Count("sound"), 2);
  const RecordedEvent* last = EventLog::Last("sound");
  EXPECT_EQ(std::get<std::string>(*last->Field("clip")), "sounds/eat.wav");
  EXPECT_NEAR(std::get<double>(*last->Field("pitch")), 0.9, 1e-6);
  EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(AudioSourceTest, AMissingClipIsReportedOnceAndStillLogged) {
  Log::SetEchoErrors(false);
  AudioSource& s = Source("sounds/none.wav", 1);
  s.Play();
  s.Play();
  Log::SetEchoErrors(true);
  EXPECT_EQ(EventLog::Count("sound"), 2);
  ASSERT_EQ(Log::Entries().size(), 1u);
  EXPECT_NE(Log::Entries()[0].text.find("content/sounds/none.wav: cannot load the sound: cannot open the file"),
            std::string::npos);
}

TEST_F(AudioSourceTest, PlaysOnADeviceWhenThereIsOne) {
  if (!Audio::Open()) GTEST_SKIP() << "no audio device here";
  AudioSource& s = Source("sounds/eat.wav", 1.25f);
  s.Play();
  s.Play();  // a second play restarts the same voice
  scene.Destroy(s.Object());
  scene.EndFrame();
  EXPECT_EQ(EventLog::Count("sound"), 2);
}

}  // namespace
}  // namespace snake
