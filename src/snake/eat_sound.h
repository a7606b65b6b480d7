// The snake's eating sound, made here rather than recorded: a short wet "gulp", a tone gliding
// down an octave under a fast-decaying envelope with a soft click at the start. The game ships it
// as content/sounds/eat.wav, which both snakes' heads play through their AudioSource; a test keeps
// the file and this synthesis the same (SNAKE_WRITE_SOUNDS=1 writes the file anew).
#pragma once

#include "platform/audio/audio_clip.h"

namespace snake {

AudioClip SynthesizeEatSound(int sampleRate = 22050);

}  // namespace snake
