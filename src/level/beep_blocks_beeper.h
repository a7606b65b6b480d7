// Beep blocks: a blue and a red set of platforms, one solid while the other is see-through and
// lets the snake fall through. A set stays solid for blockUptime seconds, flashes white `blinks`
// times as a warning (still solid), and then the sets swap. The red set is the first solid one.
// Each set shares one material, so a colour written to it shows on every block of the set at once;
// the materials must draw alpha. The colours are put back on the materials when the controller
// goes, so that the next level starts from the same look.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace snake {

class Material;

class BeepBlocksBeeper : public Component {
  SNAKE_COMPONENT(BeepBlocksBeeper)
 public:
  std::vector<Ref<SceneObject>> blueBlocks;  // each with a collider
  std::vector<Ref<SceneObject>> redBlocks;
  AssetRef blueMat;  // shared by every blue block
  AssetRef redMat;
  Color blueMatColor;  // recorded when it starts, written back when it goes
  Color redMatColor;
  float disabledTransparency = 0.45f;  // alpha of the see-through set
  float blockUptime = 3;               // seconds solid before the warning
  float uptime = 0;                    // countdown to the warning
  float blinkDuration = 0.5f;          // seconds per flash
  int blinks = 3;
  int currentBlinks = 0;
  bool isBlueUp = true;
  bool blinking = false;

  static void DeclareFields(Fields<BeepBlocksBeeper>& f);
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  // The solid set becomes see-through and the other solid; the countdown starts again.
  void Swap();

 private:
  Routine Warning(std::shared_ptr<Material> m);
  std::shared_ptr<Material> SolidMaterial() const { return isBlueUp ? blue_ : red_; }

  std::shared_ptr<Material> blue_, red_;
};

}  // namespace snake
