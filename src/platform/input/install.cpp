/*
 * Resets gamepads, event translation and model in turn; the size comes last so that it stands
 * after the resets.
 */
#include "platform/input/install.h"

#include "platform/input/gamepads.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"

namespace snake {

void InstallInput(int screenWidth, int screenHeight) {
  Gamepads::CloseAll();
  SdlInput::Reset();
  Input::Reset();
  Input::SetScreenSize(screenWidth, screenHeight);
}

}  // namespace snake
