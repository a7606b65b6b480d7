// The snake's eating sound, made here rather than recorded: a short wet "gulp", a tone gliding
// down an octave under a fast-decaying envelope with a soft click at the start. The file
// content/sounds/eat.wav is this sound; a test keeps the two the same.
#pragma once

#include "platform/audio/audio_clip.h"

namespace snake {

AudioClip SynthesizeEatSound(int sampleRate = 22050);

}  // namespace snake
