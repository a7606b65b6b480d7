// A sound emitter on an object: `Play()` plays `clip` (a WAV under content/) at `pitch` (1 is the
// recorded speed and pitch; 1.25 a little higher and shorter) and `volume`. Every play is logged
// as the event `sound` {clip, pitch}, whether or not a device makes it heard.
#pragma once

#include "platform/content/fields.h"

namespace snake {

class AudioSource : public Component {
  SNAKE_COMPONENT(AudioSource)
 public:
  AssetRef clip;
  float pitch = 1;
  float volume = 1;
  bool playOnStart = false;

  static void DeclareFields(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip)
        .Field("pitch", &AudioSource::pitch)
        .Field("volume", &AudioSource::volume)
        .Field("playOnStart", &AudioSource::playOnStart);
  }

  ~AudioSource() override;
  void OnStart() override;
  void OnDestroy() override;
  void Play();

 private:
  void ReleaseVoice();
  unsigned voice_ = 0;  // the device's source, made on first play
};

}  // namespace snake
