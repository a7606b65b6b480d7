// An interface text: UTF-8 in one face that covers Latin and CJK (the microhei face of Debian's
// wqy fonts unless `font` names a font file under content/), at `fontSize` canvas units, tinted
// by `color` (alpha included), aligned inside its widget's rectangle. Lines break only at '\n'.
// A `shadowColor` with some alpha draws the text once more beneath it, moved by `shadowOffset`
// canvas units, so that it reads over any background.
// The rendered texture is cached by font, pixel size and text, so a text that does not change is
// never rendered again.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/math/vector.h"

namespace snake {

// Rows top to bottom, columns left to right, as a widget is read.
enum class TextAlignment {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Component {
  SNAKE_COMPONENT(Text)
 public:
  std::string text;
  AssetRef font;
  int fontSize = 32;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::MiddleCenter;
  Color shadowColor = Color::Clear();
  Vector2 shadowOffset{0, -4};

  static void DeclareFields(Fields<Text>& f) {
    f.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);
  }

  void SetText(std::string t) { text = std::move(t); }
};

// The font file a text uses: content/<font> when named, else the system's microhei face.
std::string FontPath(const AssetRef& font);
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace snake
