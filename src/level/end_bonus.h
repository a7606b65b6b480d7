// One multiplier zone of the row that ends a flat level. The starting zone (the one at the
// course-end gate) builds the rest of the row when it starts: `length` copies of `bonus`, 8 units
// apart along world x, numbered x2, x3, ...; the last copy has no blocks and shows the three
// trailing children that every other zone hides.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace snake {

class Image;
class Text;

class EndBonus : public Component {
  SNAKE_COMPONENT(EndBonus)
 public:
  static constexpr float kSpacing = 8;       // world x between neighbouring zones
  static constexpr int kLastZoneFontSize = 36;
  static constexpr int kTrailingChildren = 3;

  bool startingPoint = false;
  int xMult = 1;
  Ref<Text> xMultText;
  Ref<Image> xMultImage;
  TemplateRef bonus;
  int length = 9;

  static void DeclareFields(Fields<EndBonus>& f);
  void OnStart() override;

 private:
  void BuildRow();
  // Shows or hides the last three of `zone`'s children, counted from the starting zone's count.
  void ShowTrailingChildren(SceneObject& zone, bool show) const;
};

}  // namespace snake
