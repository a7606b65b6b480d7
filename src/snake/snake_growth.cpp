// Growth and cuts of the vertical snake. Placeholder bodies that keep the build linking while the
// eating wave, the size settling and the four-frame cut are written; replaced as a whole.
#include "snake/snake_controller_vertical.h"

namespace snake {

void SnakeControllerVertical::DelayedAddSegment(int, int) {}
void SnakeControllerVertical::AddSegment(int, int) {}
void SnakeControllerVertical::RemoveSegments(int) {}
Routine SnakeControllerVertical::EatingRoutine(int, int) { co_return; }
Routine SnakeControllerVertical::SettleSizes() { co_return; }
Routine SnakeControllerVertical::CutRoutine() { co_return; }

}  // namespace snake
