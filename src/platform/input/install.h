// The input area has no components of its own; installing it resets the facade and takes the
// screen size, so the app and test fixtures start from nothing pressed.
#pragma once

namespace snake {
void InstallInput(int screenWidth = 720, int screenHeight = 1280);
}
