// Registers the interface widgets (Canvas, UiTransform, Image, Text, Button, FadingGroup,
// Joystick) and the interface system, and sees world-space canvases through the main camera. Call
// after the renderer's install, so the interface draws over the scene.
#pragma once

namespace snake {
void InstallUi();
}
