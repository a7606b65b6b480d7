#include "platform/input/install.h"

#include "platform/input/input.h"

namespace snake {

void InstallInput(int screenWidth, int screenHeight) {
  Input::Reset();
  Input::SetScreenSize(screenWidth, screenHeight);
}

}  // namespace snake
