// Registers the interface widgets (Canvas, UiTransform, Image, Text, Button, FadingGroup,
// Joystick) and the interface system. Call after the renderer's install, so the interface draws
// over the scene.
#pragma once

namespace snake {
void InstallUi();
}
