// Registers AudioSource. The device is opened separately (Audio::Open), by windowed runs only.
#pragma once

namespace snake {
void InstallAudio();
}
