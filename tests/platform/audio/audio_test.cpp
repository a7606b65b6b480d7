// Sounds: WAV files read and written, and audio sources that log every play and stay silent (never
// failing) without a device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/install.h"
#include "platform/content/content.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace snake {
namespace {

// Named after this process, since other runs of the suite may share the temporary folder.
std::string TempPath(const char* name) {
  return (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-" + name)).string();
}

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

class AudioSourceTest : public ::testing::Test {
 protected:
  // A content folder of the test's own with one short tone in it, "sounds/tone.wav".
  void SetUp() override {
    InstallAudio();
    dir_ = std::filesystem::path(testing::TempDir()) / ("audio_test_" + std::to_string(::getpid()));
    const std::filesystem::path content = dir_ / "content";
    std::filesystem::create_directories(content / "sounds");
    AudioClip tone;
    tone.sampleRate = 8000;
    for (int i = 0; i < 400; ++i) tone.samples.push_back(static_cast<int16_t>(i % 20 < 10 ? 8000 : -8000));
    ASSERT_TRUE(WriteWav((content / "sounds" / "tone.wav").string(), tone));
    Content::SetRoot(content.string());
    AudioClips::Clear();
    EventLog::SetCapture(true);
    EventLog::ClearCaptured();
    Log::Clear();
  }
  void TearDown() override {
    Audio::Close();
    EventLog::SetCapture(false);
    EventLog::ClearCaptured();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  AudioSource& Source(const char* clip, float pitch) {
    auto& s = scene.CreateObject("Head").Attach<AudioSource>();
    s.clip.name = clip;
    s.pitch = pitch;
    return s;
  }
  std::filesystem::path dir_;
  Scene scene;
};

TEST_F(AudioSourceTest, EveryPlayIsASoundEventAndNoDeviceIsSilentPlay) {
  ASSERT_FALSE(Audio::IsOpen());
  AudioSource& s = Source("sounds/tone.wav", 1.1f);
  s.Play();
  s.pitch = 0.9f;
  s.Play();
  ASSERT_EQ(EventLog::Count("sound"), 2);
  const RecordedEvent* last = EventLog::Last("sound");
  EXPECT_EQ(std::get<std::string>(*last->Field("clip")), "sounds/tone.wav");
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
  // Without a sound card the audio library's silent device stands in, so the device path runs here
  // too (a device named by the caller's environment is left as it is).
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (!Audio::Open()) GTEST_SKIP() << "no audio device here";
  AudioSource& s = Source("sounds/tone.wav", 1.25f);
  s.Play();
  s.Play();  // a second play restarts the same voice
  scene.Destroy(s.Object());
  scene.EndFrame();
  EXPECT_EQ(EventLog::Count("sound"), 2);
  EXPECT_TRUE(Log::Entries().empty()) << "the clip loaded onto the device";
}

}  // namespace
}  // namespace snake
