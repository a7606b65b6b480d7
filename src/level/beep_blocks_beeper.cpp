/*
 * Alternates two sets of blocks through a countdown and a warning routine. OnFrame counts uptime
 * down and starts Warning on the solid set's material; Warning flashes it and then calls Swap,
 * which exchanges alpha and colliders and refills the countdown. The `blinking` flag hands control
 * between the two, so that one warning runs at a time. With the default values a set stays solid
 * for about 3 + 3 * 0.5 = 4.5 seconds.
 */
#include "level/beep_blocks_beeper.h"

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/math/functions.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"

namespace snake {

namespace {

std::shared_ptr<Material> Resolve(const AssetRef& name) {
  return name.IsSet() ? MaterialLibrary::Get(name.name) : nullptr;
}

void SetAlpha(Material* m, float alpha) {
  if (m) m->SetMainAlpha(alpha);
}

// Blocks whose reference is empty or that carry no collider are passed over.
void EnableColliders(const std::vector<Ref<SceneObject>>& blocks, bool enabled) {
  for (const Ref<SceneObject>& block : blocks)
    if (SceneObject* o = block.Get())
      if (Collider* c = o->GetComponent<Collider>()) c->SetEnabled(enabled);
}

}  // namespace

void BeepBlocksBeeper::DeclareFields(Fields<BeepBlocksBeeper>& f) {
  f.Field("blueBlocks", &BeepBlocksBeeper::blueBlocks)
      .Field("redBlocks", &BeepBlocksBeeper::redBlocks)
      .Field("blueMat", &BeepBlocksBeeper::blueMat)
      .Field("redMat", &BeepBlocksBeeper::redMat)
      .Field("blueMatColor", &BeepBlocksBeeper::blueMatColor)
      .Field("redMatColor", &BeepBlocksBeeper::redMatColor)
      .Field("disabledTransparency", &BeepBlocksBeeper::disabledTransparency)
      .Field("blockUptime", &BeepBlocksBeeper::blockUptime)
      .Field("uptime", &BeepBlocksBeeper::uptime)
      .Field("blinkDuration", &BeepBlocksBeeper::blinkDuration)
      .Field("blinks", &BeepBlocksBeeper::blinks)
      .Field("currentBlinks", &BeepBlocksBeeper::currentBlinks)
      .Field("isBlueUp", &BeepBlocksBeeper::isBlueUp)
      .Field("blinking", &BeepBlocksBeeper::blinking);
}

void BeepBlocksBeeper::OnStart() {
  blue_ = Resolve(blueMat);
  red_ = Resolve(redMat);
  uptime = blockUptime;
  // Swap flips isBlueUp first, so its default of true becomes false here and the red set starts
  // solid.
  Swap();
  if (blue_) blueMatColor = blue_->GetMainColor();
  if (red_) redMatColor = red_->GetMainColor();
}

void BeepBlocksBeeper::Swap() {
  isBlueUp = !isBlueUp;
  SetAlpha((isBlueUp ? blue_ : red_).get(), 1);
  SetAlpha((isBlueUp ? red_ : blue_).get(), disabledTransparency);
  EnableColliders(blueBlocks, isBlueUp);
  EnableColliders(redBlocks, !isBlueUp);
  uptime = blockUptime;
}

void BeepBlocksBeeper::OnFrame() {
  uptime -= Clock::FrameTime();
  // While a warning runs, uptime goes on falling below zero; this test keeps that from starting a
  // second one, and Swap sets the countdown afresh.
  if (uptime > 0 || blinking) return;
  // Marked before the routine starts: without flashes it swaps and clears the mark at once, and
  // the next countdown must still find it clear.
  blinking = true;
  StartRoutine(Warning(SolidMaterial()));
}

// Each flash jumps to nearly white and fades back to the set's colour; then the sets swap.
Routine BeepBlocksBeeper::Warning(std::shared_ptr<Material> m) {
  // Without a material the flashes still take their full time, so the sets swap on the same
  // schedule.
  const Color c0 = m ? m->GetMainColor() : Color::White();
  while (currentBlinks < blinks) {
    float d = blinkDuration;
    while (d > 0) {
      d -= Clock::FrameTime();
      // With a flash of 0.5 s and frames of 0.1 s, d is 0.4 at the first write, which is 0.8 of
      // the way to white; the next writes give 0.6, 0.4 and 0.2.
      if (m) m->SetMainColor(Lerp(c0, Color::White(), d / blinkDuration));
      co_await NextFrame{};
    }
    ++currentBlinks;
  }
  // The last fade step may not land exactly on the set's colour, so it is written back before the
  // swap.
  if (m) m->SetMainColor(c0);
  currentBlinks = 0;
  blinking = false;
  Swap();
}

// Both pointers are empty until OnStart has run, so a controller that never started writes no
// colour.
void BeepBlocksBeeper::OnDestroy() {
  if (blue_) blue_->SetMainColor(blueMatColor);
  if (red_) red_->SetMainColor(redMatColor);
}

}  // namespace snake
