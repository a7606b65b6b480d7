/*
 * Reads the stored sound setting when the switch starts, then on each press brings the button
 * images, the stored value and the static flag to the same state.
 */
#include "ui/sound_controller.h"

#include "flow/progress_keys.h"
#include "platform/store/store.h"

namespace snake {

void SoundController::DeclareFields(Fields<SoundController>& f) {
  f.Static("soundOn", &SoundController::soundOn)
      .Field("sOn", &SoundController::sOn)
      .Field("sOff", &SoundController::sOff)
      .Action("DisableSound", &SoundController::DisableSound)
      .Action("EnableSound", &SoundController::EnableSound);
}

void SoundController::OnStart() {
  if (!Store::HasKey(keys::kSound)) {
    Store::SetInt(keys::kSound, 1);
    return;
  }
  soundOn = Store::GetInt(keys::kSound) == 1;
  Show(soundOn);
}

void SoundController::Show(bool on) {
  // The two images get opposite states, so the one left showing leads to the other setting.
  if (SceneObject* o = sOn.Get()) o->Activate(on);
  if (SceneObject* o = sOff.Get()) o->Activate(!on);
}

void SoundController::DisableSound() {
  Show(false);
  Store::SetInt(keys::kSound, 0);
  // Saved at once, so the choice does not depend on a later save of the game.
  Store::Save();
  soundOn = false;
}

void SoundController::EnableSound() {
  Show(true);
  Store::SetInt(keys::kSound, 1);
  Store::Save();
  soundOn = true;
}

}  // namespace snake
