// The sound switch. Its static flag gates the snakes' eating sound and their haptic pulses; it is
// on from the start of the process. The switch's buttons and the stored "Sound" key come with the
// settings panel.
#pragma once

#include "platform/content/fields.h"

namespace snake {

class SoundController : public Component {
  SNAKE_COMPONENT(SoundController)
 public:
  static inline bool soundOn = true;
  static void DeclareFields(Fields<SoundController>& f) { f.Static("soundOn", &SoundController::soundOn); }
  static void ResetStatics() { soundOn = true; }
};

}  // namespace snake
