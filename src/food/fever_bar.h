// The fever gauge and its manager, one per scene. Pickups fill the gauge (fruits, or stars in the
// star cohorts); a full gauge starts fever, which opens the wings of the snake's first segment
// until the gauge has drained (or, in the incremental cohorts, until a fixed time is up), the level
// is won or lost, or the snake enters the end run. The count towards the next fever is kept in the
// store ("feverProgress"), so it carries over into the next level. One fever timer runs at a
// time: a fever that starts in the frame after another ran out gets a timer of its own.
//
// Content shape: the component sits on the gauge's own widget; `fillBar` is the fill image that
// shows the gauge. In the cohort "noFever" the gauge's object is switched off at start.
// Reached with Singleton<FeverBar>::Instance().
#pragma once

#include "platform/content/fields.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace snake {

class Image;
class WingsSegment;

class FeverBar : public Component {
  SNAKE_COMPONENT(FeverBar)
 public:
  float feverTime = 15;               // seconds a full gauge takes to drain (incremental: fixed time)
  float feverTimeIncremental = 3;     // base fever time in the incremental cohorts, seconds
  float feverTimeIncrementation = 1;  // extra seconds per fever upgrade level there

  // The gauge target in the star cohorts, and the stored progress that is reset there at start.
  static constexpr int kStarTarget = 3;

  static void DeclareFields(Fields<FeverBar>& f);

  void OnStart() override;
  void OnDestroy() override;

  // A pickup was taken: one step towards fever, or, during fever, one step of refill.
  void CollectFruit();
  // The snake has entered the end run: a running fever ends and the gauge empties.
  void StopFeverEndOfLevel();

  // --- state, for tests and dumps
  int FeverProgress() const { return feverProgress; }
  float FeverProgressFloat() const { return feverProgressFloat; }
  bool IsFever() const { return isFever; }
  int FruitTarget() const { return fruitTarget; }
  Image* FillBar() const;

 private:
  void StartFever();
  void StopFever();
  Routine FeverTimer();
  void OnLevelEnded(int level);
  // The wings of the snake that plays: the horizontal snake's if it is there, else the vertical's.
  WingsSegment* SnakeWings() const;
  void SetFill(float amount);

  Ref<Image> fillBar;
  int fruitTarget = 10;
  int feverProgress = 0;          // pickups towards the next fever, 0 to fruitTarget
  float feverProgressFloat = 0;   // the gauge during fever, in pickups; drains continuously
  bool isFever = false;
  RoutineHandle timer_;
  Subscription lostSub_, wonSub_;
};

}  // namespace snake
