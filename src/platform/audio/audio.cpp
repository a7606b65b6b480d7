/*
 * Holds the process's one OpenAL device and context, with the buffers and sources made on them.
 * Open fills the shared state, the audio_device functions create, play and delete voices on it,
 * and Close releases it all. Without a context, Buffer and NewVoice return 0, which PlayOn and
 * DeleteVoice ignore.
 */
#include "platform/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"

namespace snake {
namespace {

struct DeviceState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::map<std::string, ALuint> buffers;
  std::vector<ALuint> voices;
};

DeviceState& D() {
  static DeviceState state;
  return state;
}

}  // namespace

bool Audio::Open() {
  auto& d = D();
  if (d.context) return true;
  d.device = alcOpenDevice(nullptr);
  if (!d.device) {
    Log::Message("audio: no device, sounds play silently");
    return false;
  }
  d.context = alcCreateContext(d.device, nullptr);
  if (!d.context || !alcMakeContextCurrent(d.context)) {
    Log::Message("audio: the device would not start, sounds play silently");
    // Close copes with a half-finished start: a device without a context is closed too.
    Close();
    return false;
  }
  return true;
}

void Audio::Close() {
  auto& d = D();
  if (d.context) {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. Both need the context, so it is destroyed after them.
    for (ALuint v : d.voices) alDeleteSources(1, &v);
    for (auto& [name, b] : d.buffers)
      if (b) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(d.context);
  }
  if (d.device) alcCloseDevice(d.device);
  // Clears the old handles, so Open can start afresh and a second Close finds nothing to release.
  d = DeviceState{};
}

bool Audio::IsOpen() { return D().context != nullptr; }

namespace audio_device {

unsigned Buffer(const std::string& clipName) {
  auto& d = D();
  if (!d.context) return 0;
  auto it = d.buffers.find(clipName);
  if (it != d.buffers.end()) return it->second;
  ALuint buffer = 0;
  if (const AudioClip* clip = AudioClips::Get(clipName)) {
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
  }
  // A clip that does not load is stored as 0 as well, so it is looked up only once per open
  // device.
  return d.buffers[clipName] = buffer;
}

unsigned NewVoice() {
  auto& d = D();
  if (!d.context) return 0;
  ALuint v = 0;
  alGenSources(1, &v);
  d.voices.push_back(v);
  return v;
}

void DeleteVoice(unsigned voice) {
  auto& d = D();
  if (!d.context || !voice) return;
  // Forgotten here so that Close does not delete it again.
  std::erase(d.voices, voice);
  ALuint v = voice;
  alDeleteSources(1, &v);
}

void PlayOn(unsigned voice, unsigned buffer, float pitch, float volume) {
  if (!D().context || !voice || !buffer) return;
  // OpenAL does not let the buffer of a playing source be changed, so it is stopped first.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice, AL_PITCH, pitch > 0 ? pitch : 1.0f);
  alSourcef(voice, AL_GAIN, volume < 0 ? 0.0f : volume);
  alSourcePlay(voice);
}

}  // namespace audio_device
}  // namespace snake
