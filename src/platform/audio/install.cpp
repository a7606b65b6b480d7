/*
 * Makes AudioSource a type the component registry can create by name.
 */
#include "platform/audio/install.h"

#include "platform/audio/audio_source.h"

namespace snake {

void InstallAudio() { ComponentRegistry::Register<AudioSource>(); }

}  // namespace snake
