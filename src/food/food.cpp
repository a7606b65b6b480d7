/*
 * Lets the snake's head eat a fruit. The trigger contact in OnVolumeEnter shows the label, pays
 * gold in the incremental cohorts, grows the snake and feeds the fever gauge, then hides the
 * fruit. The object lives on for kLabelLifetime because its OnFrame moves and fades the label,
 * which enabledText switches on.
 */
#include "food/food.h"

#include <cmath>
#include <string>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "food/fever_bar.h"
#include "level/collision_layers.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"

namespace snake {

void Food::DeclareFields(Fields<Food>& f) {
  f.Field("value", &Food::value)
      .Field("incrementalValue", &Food::incrementalValue)
      .Field("id", &Food::id)
      // Runtime state of the label, shown in dumps.
      .Field("enabledText", &Food::enabledText)
      .Field("speed", &Food::speed)
      .Field("a", &Food::a);
}

bool Food::IsEater(SceneObject& object) {
  // The layer is tested first, which spares other objects the name search. The name only has to
  // contain kEaterRootName, so a root with a prefix or suffix around it still counts.
  if (object.Layer() != layers::kSnake) return false;
  // Body segments are roots of their own, named by number; only the head's root says "Head".
  return object.Root().Name().find(kEaterRootName) != std::string::npos;
}

SceneObject* Food::LabelCanvas() const { return c.Get(); }
Text* Food::LabelText() const { return t.Get(); }

void Food::OnCreate() {
  // The canvas is looked up under the fruit's parent, not under the fruit. Without a parent or
  // canvas, c and t stay empty and the label steps are skipped, but the fruit can still be eaten.
  if (SceneObject* parent = Object().Parent()) {
    if (SceneObject* canvas = parent->Find("Canvas")) {
      c = canvas;
      canvas->Activate(false);
      if (canvas->ChildCount() > 0) t = canvas->Child(0).GetComponent<Text>();
    }
  }
  // Shows the same amount that CreditGold pays; in other cohorts the text keeps its content.
  if (Text* label = t.Get(); label && cohort::IsIncremental())
    label->SetText("+" + std::to_string(incrementalValue));
  mainCam = Camera::Main(GetScene());
  thisMeshRenderer = GetComponent<MeshRenderer>();
  thisCollider = GetComponent<Collider>();
}

void Food::OnVolumeEnter(const Collision& other) {
  if (!other.object || !IsEater(*other.object)) return;
  SceneObject& root = other.object->Root();
  ShowLabel();
  if (cohort::IsIncremental()) CreditGold();
  GrowSnake(root);
  // In the star cohorts stars fill the gauge, so fruits must not count there.
  if (!cohort::Is(cohort::kNoFever) && !cohort::IsStarFever()) FeedFeverGauge();
  // Gone from sight and from touch at once; the objects themselves go with the label.
  if (MeshRenderer* r = thisMeshRenderer.Get()) r->SetEnabled(false);
  // With the collider off, the fruit is not meant to be eaten again during the time its label
  // stays up.
  if (Collider* col = thisCollider.Get()) col->SetEnabled(false);
  // ShowLabel has detached the canvas from its parent, so it needs a destroy call of its own.
  if (SceneObject* canvas = c.Get()) GetScene().Destroy(*canvas, kLabelLifetime);
  GetScene().Destroy(Object(), kLabelLifetime);
}

void Food::ShowLabel() {
  if (SceneObject* canvas = c.Get()) {
    canvas->Activate(true);
    Transform& ct = canvas->GetTransform();
    // Detached before it is placed, so the label no longer follows the parent and the pose set
    // next is its own.
    ct.Detach();
    ct.SetPositionAndRotation(GetTransform().Position(), Quaternion{});
  }
  enabledText = true;
}

void Food::GrowSnake(SceneObject& root) {
  // The horizontal snake grows at once; it is asked first, then the vertical one.
  EventLog::Emit("fruit_eaten", {{"value", value}, {"kind", id}});
  if (auto* sc = root.GetComponent<SnakeController>()) sc->AddSegment(value, id);
  if (auto* scv = root.GetComponent<SnakeControllerVertical>()) scv->DelayedAddSegment(value, id);
}

void Food::CreditGold() {
  if (LevelController* lc = Singleton<LevelController>::Instance()) lc->AddGold(incrementalValue);
}

void Food::FeedFeverGauge() {
  if (FeverBar* gauge = Singleton<FeverBar>::Instance()) gauge->CollectFruit();
}

void Food::OnFrame() {
  if (enabledText) AnimateLabel(Clock::FrameTime());
}

void Food::AnimateLabel(float dt) {
  Text* label = t.Get();
  if (!label) return;
  Transform& lt = label->GetTransform();
  // The rise slows down as speed falls by 1.5 per second; a negative speed would make the label
  // sink.
  lt.SetPosition(lt.Position() + Vector3::Up() * (dt * 2 * speed));
  if (Camera* cam = mainCam.Get()) lt.SetRotation(FacingRotation(cam->GetTransform().Forward()));
  speed -= 1.5f * dt;
  a -= 2 * dt;
  Color col = label->color;
  // The square root holds the label visible for longer and drops off late: a at 0.25 still gives
  // an alpha of 0.5. a keeps falling below 0, where the root would be NaN, hence the test.
  col.a = a > 0 ? std::sqrt(a) : 0;
  label->color = col;
}

}  // namespace snake
