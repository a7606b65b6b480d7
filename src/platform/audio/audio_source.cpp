#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/event_log.h"

namespace snake {

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::OnStart() {
  if (playOnStart) Play();
}

void AudioSource::OnDestroy() { ReleaseVoice(); }

void AudioSource::ReleaseVoice() {
  if (voice_) audio_device::DeleteVoice(voice_);
  voice_ = 0;
}

void AudioSource::Play() {
  EventLog::Emit("sound", {{"clip", clip.name}, {"pitch", pitch}});
  if (!clip.IsSet()) return;
  // Loaded even without a device, so a missing or broken file is reported in every run.
  if (!AudioClips::Get(clip.name) || !Audio::IsOpen()) return;
  if (!voice_) voice_ = audio_device::NewVoice();
  audio_device::PlayOn(voice_, audio_device::Buffer(clip.name), pitch, volume);
}

}  // namespace snake
