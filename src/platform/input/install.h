// The input area has no components of its own; installing it puts every piece back to nothing
// pressed (the model, the window events' translation, the open gamepads) and takes the screen
// size, so the app and test fixtures start from a clean slate.
#pragma once

namespace snake {
void InstallInput(int screenWidth = 720, int screenHeight = 1280);
}
