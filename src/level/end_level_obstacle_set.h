// The numbered blocks of one bonus zone (its descendants). When the set starts it draws every
// block a different number from 1 to "StartSegments" + 1, gives a short snake one easy block
// when even the smallest number drawn is too large for it, and colours the blocks in bands
// spread over the largest number drawn.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace snake {

class EndLevelObstacle;

class EndLevelObstacleSet : public Component {
  SNAKE_COMPONENT(EndLevelObstacleSet)
 public:
  // A new game stores a start length of 6, so a set can always draw 7 different numbers.
  static constexpr int kMaxBlocks = 7;

  std::vector<Color> colors = std::vector<Color>(4);
  std::vector<int> vals;  // the numbers not yet drawn
  int maxN = 10;

  // The palette of the first colouring.
  static const std::vector<Color>& SetPalette();

  static void DeclareFields(Fields<EndLevelObstacleSet>& f);
  // Refuses a set of more blocks than a new game's start length can number.
  void OnCreate() override;
  void OnStart() override;

  // Numbers and colours the blocks for a start length of n segments.
  void DrawNumbers(int n);

 private:
  std::vector<EndLevelObstacle*> Blocks() const;
  static void GiveEasyNumber(EndLevelObstacle& block, int n);
};

}  // namespace snake
