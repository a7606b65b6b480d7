// Contact and volume events as one table: who meets whom, in what sequence, over several steps.
// Each row builds a small scene, runs per-step actions and reads the events that reached one
// observer object, with consecutive repeats folded ("enter:Ball stay:Ball exit:Ball").
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_settings.h"

namespace snake::testing {
namespace {

struct Seen {
  int64_t step;
  std::string what;
};

// Volume and contact callbacks write to one log in the order they arrive, and both kinds of stay
// share one word. The log pointer must be set before the first event, since Note uses it
// unchecked; Observe does that.
class ContactRecorder : public Component {
  SNAKE_COMPONENT(ContactRecorder)
 public:
  std::vector<Seen>* log = nullptr;
  std::function<void(const Collision&)> onEnter;
  void OnVolumeEnter(const Collision& c) override {
    Note("enter", c);
    if (onEnter) onEnter(c);
  }
  void OnVolumeStay(const Collision& c) override { Note("stay", c); }
  void OnVolumeExit(const Collision& c) override { Note("exit", c); }
  void OnContactBegin(const Collision& c) override { Note("begin", c); }
  void OnContactStay(const Collision& c) override { Note("stay", c); }
  void OnContactEnd(const Collision& c) override { Note("end", c); }

 private:
  void Note(const char* what, const Collision& c) {
    // The other object can be null once it has been destroyed, so an exit is still logged, only
    // without its name.
    std::string name = c.object ? c.object->Name() : "(gone)";
    log->push_back({PhysicsWorld::Of(GetScene())->StepCount(), std::string(what) + ":" + name});
  }
};

// Only neighbours are folded, so a contact that restarts still shows: begin, stay, stay, end,
// begin gives "begin:Ball stay:Ball end:Ball begin:Ball". How many stays came is lost here, which
// is why ExpectStepTiming reads the unfolded log.
std::string Pattern(const std::vector<Seen>& log) {
  std::string out;
  std::string last;
  for (const Seen& s : log) {
    if (s.what == last) continue;
    if (!out.empty()) out += ' ';
    out += s.what;
    last = s.what;
  }
  return out;
}

// Enter/begin in the step the contact starts, a stay in every following step while it lasts, the
// exit/end in the first step it is gone.
void ExpectStepTiming(const std::vector<Seen>& log) {
  std::map<std::string, int64_t> last;  // other name -> step of its last event
  for (const Seen& s : log) {
    std::string phase = s.what.substr(0, s.what.find(':'));
    std::string other = s.what.substr(s.what.find(':') + 1);
    // A destroyed side is no longer named: it is the one contact still open.
    if (other == "(gone)" && last.size() == 1) other = last.begin()->first;
    if (phase == "enter" || phase == "begin") {
      last[other] = s.step;
      continue;
    }
    ASSERT_TRUE(last.count(other)) << s.what << " without an enter";
    // An enter at step 7 must be followed by an event at 8, then one at 9, so a skipped or doubled
    // stay fails.
    EXPECT_EQ(s.step, last[other] + 1) << s.what << " at step " << s.step;
    last[other] = s.step;
    if (phase == "exit" || phase == "end") last.erase(other);
  }
}

struct Row {
  const char* name;
  std::function<void(Scene&, std::vector<Seen>&)> build;
  // Null in rows that need no action. The step number counts from 0, so an act at 10 comes after
  // ten finished steps.
  std::function<void(Scene&, int step)> act;  // before each step
  int steps;
  const char* expected;
};

ContactRecorder& Observe(SceneObject& o, std::vector<Seen>& log) {
  auto& r = o.Attach<ContactRecorder>();
  r.log = &log;
  return r;
}

SceneObject& Volume(Scene& s, std::vector<Seen>& log, int layer = 0) {
  SceneObject& v = MakeObject(s, "Volume", {0, 0, 0}, layer);
  AddBox(v, {1, 1, 1}, /*trigger=*/true);
  Observe(v, log);
  return v;
}

// At 5 units a second the ball covers 0.1 a step. From x = -2 with radius 0.2 it reaches the
// volume at -0.7, after about 13 steps, and is past 0.7 after about 27, so 40 steps see the whole
// passage. A kinematic ball gets no velocity here and has to be moved by the row.
SceneObject& FlyingBall(Scene& s, float x, bool kinematic = false, const char* name = "Ball") {
  SceneObject& b = MakeObject(s, name, {x, 0, 0});
  AddSphere(b, 0.2f);
  RigidBody& body = AddBody(b, 1, false);
  body.isKinematic = kinematic;
  if (!kinematic) body.SetVelocity({5, 0, 0});
  return b;
}

// The centre height equals the radius, so the ball touches a ground whose top is y = 0 from the
// start, and gravity keeps it there.
SceneObject& RestingBall(Scene& s, int layer = 0) {
  SceneObject& b = MakeObject(s, "Ball", {0, 0.25f, 0}, layer);
  AddSphere(b, 0.25f);
  AddBody(b, 1);
  return b;
}

SceneObject* Find(Scene& s, const char* name) { return s.Find(name); }

// An empty expected string demands that no event arrives. That holds for the static ball moved
// through the volume, as neither of the two has a body.
const Row kRows[] = {
    {"volume vs dynamic body",
     [](Scene& s, auto& log) { Volume(s, log); FlyingBall(s, -2); },
     nullptr, 40, "enter:Ball stay:Ball exit:Ball"},
    {"volume vs kinematic body",
     [](Scene& s, auto& log) { Volume(s, log); FlyingBall(s, -2, true); },
     [](Scene& s, int i) { Find(s, "Ball")->GetComponent<RigidBody>()->MovePosition({-2 + 0.1f * (i + 1), 0, 0}); },
     40, "enter:Ball stay:Ball exit:Ball"},
    {"volume vs static geometry moved through it",
     [](Scene& s, auto& log) { Volume(s, log); AddSphere(MakeObject(s, "Ball", {-2, 0, 0}), 0.2f); },
     [](Scene& s, int i) { Find(s, "Ball")->GetTransform().SetPosition({-2 + 0.1f * (i + 1), 0, 0}); },
     40, ""},
    {"solid vs solid, lifted away",
     [](Scene& s, auto& log) { Observe(MakeGround(s), log); RestingBall(s); },
     [](Scene& s, int i) { if (i == 20) Find(s, "Ball")->GetTransform().SetPosition({0, 5, 0}); },
     30, "begin:Ball stay:Ball end:Ball"},
    {"layers the matrix keeps apart",
     [](Scene& s, auto& log) {
       s.CreateObject("Physics").Attach<PhysicsSettings>().IgnoreLayerCollision(0, 12);
       Observe(MakeGround(s), log);
       RestingBall(s, 12);
     },
     nullptr, 20, ""},
    {"layer change mid-contact takes effect at the next step",
     [](Scene& s, auto& log) {
       // The ignored pair is the same as in the row above, but the ball starts on layer 0 and so
       // does touch the ground; moving it to layer 12 later has to end the contact.
       s.CreateObject("Physics").Attach<PhysicsSettings>().IgnoreLayerCollision(0, 12);
       Observe(MakeGround(s), log);
       RestingBall(s);
     },
     [](Scene& s, int i) { if (i == 10) Find(s, "Ball")->SetLayer(12); },
     20, "begin:Ball stay:Ball end:Ball"},
    {"collider switched off mid-contact",
     [](Scene& s, auto& log) { Observe(MakeGround(s), log); RestingBall(s); },
     [](Scene& s, int i) { if (i == 10) Find(s, "Ball")->GetComponent<SphereCollider>()->SetEnabled(false); },
     20, "begin:Ball stay:Ball end:Ball"},
    {"collider switched off and on again",
     [](Scene& s, auto& log) { Observe(MakeGround(s), log); RestingBall(s); },
     [](Scene& s, int i) {
       // One condition serves both moments: SetEnabled gets false at 10 and true at 12. Steps 10
       // and 11 run without the collider, which gives the end, and a new contact can start from
       // step 12.
       if (i == 10 || i == 12) Find(s, "Ball")->GetComponent<SphereCollider>()->SetEnabled(i == 12);
     },
     25, "begin:Ball stay:Ball end:Ball begin:Ball stay:Ball"},
    {"body destroyed inside a volume",
     [](Scene& s, auto& log) { Volume(s, log); FlyingBall(s, 0).GetComponent<RigidBody>()->SetVelocity({}); },
     [](Scene& s, int i) { if (i == 10) s.Destroy(*Find(s, "Ball")); },
     20, "enter:Ball stay:Ball exit:(gone)"},
    {"body deactivated inside a volume",
     [](Scene& s, auto& log) { Volume(s, log); FlyingBall(s, 0).GetComponent<RigidBody>()->SetVelocity({}); },
     [](Scene& s, int i) { if (i == 10) Find(s, "Ball")->Activate(false); },
     20, "enter:Ball stay:Ball exit:Ball"},
    {"volume switched off around a body",
     [](Scene& s, auto& log) {
       MakeObject(s, "Volume", {0, 0, 0}).Attach<BoxCollider>().isTrigger = true;
       SceneObject& b = FlyingBall(s, 0);
       // FlyingBall gave it a speed that would carry it out of the volume within ten steps; at
       // rest it is still inside when the volume is switched off. The ball is the observer here,
       // so the events name the volume.
       b.GetComponent<RigidBody>()->SetVelocity({});
       Observe(b, log);
     },
     [](Scene& s, int i) { if (i == 10) Find(s, "Volume")->GetComponent<BoxCollider>()->SetEnabled(false); },
     20, "enter:Volume stay:Volume exit:Volume"},
    {"collider switched off earlier in the same dispatch",
     [](Scene& s, auto& log) {
       SceneObject& v = Volume(s, log);
       // The volume switches itself off inside BallA's enter, while BallB, with the same x and
       // speed, is due to enter in the same step. Expecting a single event means that a disabled
       // collider gets neither that enter nor a later exit for BallA.
       v.GetComponent<ContactRecorder>()->onEnter = [&v](const Collision&) {
         v.GetComponent<BoxCollider>()->SetEnabled(false);
       };
       FlyingBall(s, -0.8f, false, "BallA");
       FlyingBall(s, -0.8f, false, "BallB").GetTransform().SetPosition({-0.8f, 0, 0.3f});
     },
     nullptr, 10, "enter:BallA"},
    {"destroyed joint lets the two halves separate",
     [](Scene& s, auto& log) {
       SceneObject& a = MakeObject(s, "A", {0, 5, 0});
       AddBox(a, {1, 1, 1});
       RigidBody& ba = AddBody(a, 1, false);
       Observe(a, log);
       // The unit boxes start 0.5 apart and so overlap by half, without a contact event while the
       // joint holds. Once it is destroyed the contact begins, the boxes push each other out and
       // the end follows. Gravity is off, so it plays no part in the separation.
       SceneObject& b = MakeObject(s, "B", {0.5f, 5, 0});
       AddBox(b, {1, 1, 1});
       AddBody(b, 1, false);
       b.Attach<HingeJoint>().connectedBody = &ba;
     },
     [](Scene& s, int i) { if (i == 10) s.Destroy(*Find(s, "B")->GetComponent<HingeJoint>()); },
     80, "begin:B stay:B end:B"},
};

using ContactTest = PhysicsTest;

// Lifts what stays in its volume by 1.25 times its weight, the way a fan does.
class Lift : public Component {
  SNAKE_COMPONENT(Lift)
 public:
  void OnVolumeStay(const Collision& c) override {
    if (c.body) c.body->AddForce(Vector3::Up() * (9.81f * c.body->mass * 1.25f));
  }
};

TEST_F(ContactTest, Table) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    // The recorders keep a pointer to this log. It is declared before the row's scene, so it is
    // destroyed after it when the row ends.
    std::vector<Seen> log;
    auto fresh = std::make_unique<Scene>();
    std::swap(fresh, scene);
    row.build(*scene, log);
    for (int i = 0; i < row.steps; ++i) {
      if (row.act) row.act(*scene, i);
      Step();
      scene->EndFrame();
    }
    EXPECT_EQ(Pattern(log), row.expected);
    ExpectStepTiming(log);
    std::swap(fresh, scene);
  }
}

TEST_F(ContactTest, CallbackSeesTheOtherSidesColliderLayerAndBody) {
  std::vector<Seen> log;
  SceneObject& v = Volume(*scene, log, 14);
  Collision seen;
  v.GetComponent<ContactRecorder>()->onEnter = [&](const Collision& c) { seen = c; };
  // A collider on a child of the body's object belongs to the body; the event reaches both objects.
  SceneObject& head = MakeObject(*scene, "Head", {-1, 0, 0}, 9);
  RigidBody& body = AddBody(head, 1, false);
  body.SetVelocity({5, 0, 0});
  SceneObject& holder = scene->CreateObject("Holder", &head.GetTransform());
  holder.SetLayer(9);
  auto& sphere = AddSphere(holder, 0.2f);
  std::vector<Seen> headLog;
  Observe(head, headLog);
  // Ten steps at 0.1 bring the sphere from x = -1 to the volume's middle, well past the -0.7 where
  // it enters.
  Seconds(0.2f);
  EXPECT_EQ(seen.collider, &sphere);
  EXPECT_EQ(seen.object, &holder);
  EXPECT_EQ(seen.layer, 9);
  EXPECT_EQ(seen.body, &body);
  EXPECT_EQ(sphere.AttachedBody(), &body);
  ASSERT_FALSE(headLog.empty());
  EXPECT_EQ(headLog.front().what, "enter:Volume");
}

TEST_F(ContactTest, FanStyleForceInAStayActsInTheNextStep) {
  // A volume that lifts what stays in it, the way a fan does: requested after the step, applied in
  // the next one.
  SceneObject& fan = MakeObject(*scene, "Fan", {0, 0, 0});
  AddBox(fan, {4, 4, 4}, true);
  fan.Attach<Lift>();
  SceneObject& seg = MakeObject(*scene, "1", {0, 0, 0}, 9);
  AddSphere(seg, 0.15f);
  RigidBody& body = AddBody(seg, 0.5f);
  Step(2);  // step 1 sees the enter; the first stay comes in step 2
  // The stay of step 2 has already asked for its force, but no step has applied it yet, so this is
  // the speed before the lift.
  float before = body.Velocity().y;
  Step();
  // Lift gives 1.25 g upwards and gravity takes 1 g, which leaves 0.25 * 9.81 * 0.02, about 0.049.
  EXPECT_NEAR(body.Velocity().y - before, 0.25f * 9.81f * dt, 1e-4f);
}

}  // namespace
}  // namespace snake::testing
