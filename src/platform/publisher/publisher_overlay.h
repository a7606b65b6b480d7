// The local publisher's windowed overlays, drawn with the development interface toolkit inside
// its frame: the test ad (a full-screen panel with its placement tag, a countdown, a close button
// and "finish" once the countdown has ended), the banner strip, the consent settings dialog and
// the cross-promotion tile. The buttons act on the publisher directly.
#pragma once

namespace snake {

class LocalPublisher;

// Call between the toolkit's NewFrame and Render, every frame (also while the game is paused).
// Sizes in pixels of the window.
void DrawPublisherOverlay(LocalPublisher& publisher, float screenWidth, float screenHeight);

}  // namespace snake
