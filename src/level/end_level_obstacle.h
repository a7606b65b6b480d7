// One numbered block of a bonus zone: a solid on layer 17 that the snake pushes and eats one unit
// at a time, one segment per unit. Its colour follows its number in three bands (blue for small,
// green to orange for middle, red for the largest), set on the block's own material instance.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace snake {

class EndLevelObstacle : public Component {
  SNAKE_COMPONENT(EndLevelObstacle)
 public:
  int value = 0;       // units left
  int startValue = 0;  // units at the start; 0 makes the snake ignore the block
  float step = 0;      // colour band width, written by the block's set
  std::vector<Color> colors = std::vector<Color>(4);

  // The palette a block recolours with after every hit.
  static const std::vector<Color>& BlockPalette();
  // The colour of number v with band width s in palette c (four entries).
  static Color BandColor(int v, float s, const std::vector<Color>& c);

  static void DeclareFields(Fields<EndLevelObstacle>& f);
  void OnStart() override;

  // Recolours the block from `value` with the block palette.
  void UpdateColor();
  // Sets the block's own material colour.
  void Paint(Color c);
  // Writes `number` in decimal to the text among the block's children.
  void ShowNumber(int number);
};

}  // namespace snake
