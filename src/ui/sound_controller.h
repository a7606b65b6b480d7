// The sound switch of the settings panel. Its static flag gates the snakes' eating sound and their
// haptic pulses, nothing else; it is on from the start of the process and stored under "Sound"
// (1 on, 0 off; any other stored number counts as off). The switch shows one of its two button
// images, sOn while sound is on and sOff while it is off; pressing the shown one flips the switch.
#pragma once

#include "platform/content/fields.h"

namespace snake {

class SoundController : public Component {
  SNAKE_COMPONENT(SoundController)
 public:
  static inline bool soundOn = true;
  Ref<SceneObject> sOn;   // the button image shown while sound is on
  Ref<SceneObject> sOff;  // the button image shown while sound is off

  static void DeclareFields(Fields<SoundController>& f);
  static void ResetStatics() { soundOn = true; }

  // A first run writes "Sound" 1 and leaves the images as the scene has them; later runs take the
  // flag from the store and show the matching image.
  void OnStart() override;

  // --- bound to the switch's two buttons; each saves the store
  void DisableSound();
  void EnableSound();

 private:
  void Show(bool on);
};

}  // namespace snake
