#include "level/end_level_obstacle.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/math/functions.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace snake {

const std::vector<Color>& EndLevelObstacle::BlockPalette() {
  static const std::vector<Color> palette = {
      {0.27f, 0.6f, 1}, {0.27f, 1, 0.34f}, {1, 0.62f, 0.11f}, {1, 0.27f, 0.33f}};
  return palette;
}

namespace {

// How far into a band of width s the offset d lies. A set whose largest number is 1 has bands of
// width 0: a number past the band's start then counts as at its end, never as 0 / 0.
float BandFactor(float d, float s) {
  if (s > 0) return d / s;
  return d > 0 ? 1.0f : 0.0f;
}

}  // namespace

Color EndLevelObstacle::BandColor(int v, float s, const std::vector<Color>& c) {
  const float x = static_cast<float>(v);
  if (x < s) return Lerp(c[0], c[1], BandFactor(x, s));
  if (x < 2 * s) return Lerp(c[1], c[2], BandFactor(x - s, s));
  return Lerp(c[2], c[3], BandFactor(x - 2 * s, s));
}

void EndLevelObstacle::DeclareFields(Fields<EndLevelObstacle>& f) {
  f.Field("value", &EndLevelObstacle::value)
      .Field("startValue", &EndLevelObstacle::startValue)
      .Field("step", &EndLevelObstacle::step)
      .Field("colors", &EndLevelObstacle::colors);
}

void EndLevelObstacle::OnStart() { colors = BlockPalette(); }

void EndLevelObstacle::UpdateColor() { Paint(BandColor(value, step, BlockPalette())); }

void EndLevelObstacle::Paint(Color c) {
  if (auto* renderer = GetComponent<MeshRenderer>()) {
    if (auto material = renderer->GetMaterial()) material->SetColor("_Color", c);
  }
}

void EndLevelObstacle::ShowNumber(int number) {
  if (Text* text = Object().GetComponentInChildren<Text>(true)) text->SetText(std::to_string(number));
}

}  // namespace snake
