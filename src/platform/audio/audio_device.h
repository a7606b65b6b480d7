// Private to audio: the open device's sources and buffers (OpenAL names as plain unsigned ints).
#pragma once

#include <string>

namespace snake::audio_device {

// 0 when no device is open or the clip cannot be loaded.
unsigned Buffer(const std::string& clipName);
unsigned NewVoice();
void DeleteVoice(unsigned voice);
void PlayOn(unsigned voice, unsigned buffer, float pitch, float volume);

}  // namespace snake::audio_device
