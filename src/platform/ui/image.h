// An interface image: a sprite (a PNG under content/) or a plain colour, tinted by `color`, filling
// its widget's rectangle. `fillAmount` (0 to 1) shows only part of it, from the left edge
// (Horizontal) or the bottom (Vertical), or from the other side with `fillOrigin` 1: gauges and
// progress bars. `shape` Circle cuts the rectangle to its inscribed ellipse (joystick rings and
// knobs without a texture); Rounded rounds its corners by `cornerRadius` and, with a `lip`, draws
// its bottom lip darker and its face lighter towards the top, so that a button looks pressable
// (both in canvas units). `material` names a fragment shader file for a material of its own.
#pragma once

#include "platform/content/fields.h"
#include "platform/math/vector.h"
#include "platform/render/quad_material.h"

namespace snake {

enum class FillMethod { Horizontal = 0, Vertical = 1 };
enum class ImageShape { Rectangle = 0, Circle = 1, Rounded = 2 };

class Image : public Component {
  SNAKE_COMPONENT(Image)
 public:
  AssetRef sprite;
  Color color = Color::White();
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 0;
  float lip = 0;
  AssetRef material;

  static void DeclareFields(Fields<Image>& f) {
    f.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("shape", &Image::shape)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("lip", &Image::lip)
        .Field("material", &Image::material);
  }

  // The image's own material; it follows `material` (its properties reset when the file changes).
  QuadMaterial& Material();

 private:
  QuadMaterial material_;
};

// The shown part of a unit rectangle for a fill: {min, max} in [0, 1] x [0, 1].
struct FillRect {
  Vector2 min, max;
};
FillRect FilledPart(float fillAmount, FillMethod method, int fillOrigin);

}  // namespace snake
