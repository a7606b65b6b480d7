#include "level/end_level_obstacle_set.h"

#include <algorithm>
#include <string>

#include "level/end_level_obstacle.h"
#include "platform/content/content.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/math/functions.h"
#include "platform/store/store.h"

namespace snake {

const std::vector<Color>& EndLevelObstacleSet::SetPalette() {
  static const std::vector<Color> palette = {
      {0.27f, 0.6f, 1}, {0.27f, 1, 0.34f}, {1, 0.72f, 0.11f}, {1, 0.27f, 0.33f}};
  return palette;
}

void EndLevelObstacleSet::DeclareFields(Fields<EndLevelObstacleSet>& f) {
  f.Field("colors", &EndLevelObstacleSet::colors)
      .Field("vals", &EndLevelObstacleSet::vals)
      .Field("maxN", &EndLevelObstacleSet::maxN);
}

std::vector<EndLevelObstacle*> EndLevelObstacleSet::Blocks() const {
  std::vector<EndLevelObstacle*> blocks;
  Object().GetComponentsInChildren(blocks);
  return blocks;
}

void EndLevelObstacleSet::OnCreate() {
  const size_t count = Blocks().size();
  if (count > kMaxBlocks) {
    throw ContentError(Object().Path() + ": EndLevelObstacleSet: " + std::to_string(count) +
                       " blocks, at most " + std::to_string(kMaxBlocks) +
                       " (a new game numbers them from a start length of 6)");
  }
}

void EndLevelObstacleSet::OnStart() { DrawNumbers(Store::GetInt("StartSegments")); }

// The smallest block becomes a number from 2 up to (n + 2) / 3 rounded, exclusive. For a very
// short snake that range is empty; the block then takes 2 unless it already holds less, so the
// easy block is never made harder than the number it drew.
void EndLevelObstacleSet::GiveEasyNumber(EndLevelObstacle& block, int n) {
  const int end = RoundHalfEven(static_cast<float>(n + 2) / 3.0f);
  const int y = end > 2 ? Random::Int(2, end) : std::min(2, block.value);
  block.value = block.startValue = y;
  block.ShowNumber(y);
}

void EndLevelObstacleSet::DrawNumbers(int n) {
  colors = SetPalette();
  for (int k = 1; k <= n + 1; ++k) vals.push_back(k);

  const std::vector<EndLevelObstacle*> blocks = Blocks();
  int lowest = 100, highest = 0;
  EndLevelObstacle* easiest = nullptr;
  for (EndLevelObstacle* block : blocks) {
    // More blocks than numbers: the rest stand unnumbered and the snake ignores them.
    int x = 0;
    if (!vals.empty()) {
      const int index = Random::Int(0, static_cast<int>(vals.size()));
      x = vals[static_cast<size_t>(index)];
      vals.erase(vals.begin() + index);
    }
    block->value = block->startValue = x;
    if (x < lowest) {
      lowest = x;
      easiest = block;
    }
    highest = std::max(highest, x);
    block->ShowNumber(x);
  }
  if (easiest && static_cast<float>(n + 2) / 3.0f < static_cast<float>(lowest)) GiveEasyNumber(*easiest, n);

  const float band = static_cast<float>(highest - 1) / 3.0f;
  for (EndLevelObstacle* block : blocks) {
    block->step = band;
    block->Paint(EndLevelObstacle::BandColor(block->value, band, colors));
  }
}

}  // namespace snake
