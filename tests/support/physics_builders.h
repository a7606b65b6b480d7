// Scene builders shared by the physics tests and benchmarks: bodies, ground, a snake-like chain of
// capsule segments jointed behind a head, and rows of static boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace snake::testing {

inline SceneObject& MakeObject(Scene& scene, const std::string& name, Vector3 position, int layer = 0) {
  SceneObject& o = scene.CreateObject(name);
  o.GetTransform().SetPosition(position);
  o.SetLayer(layer);
  return o;
}

inline BoxCollider& AddBox(SceneObject& o, Vector3 size, bool trigger = false) {
  auto& c = o.Attach<BoxCollider>();
  c.size = size;
  c.isTrigger = trigger;
  return c;
}

inline SphereCollider& AddSphere(SceneObject& o, float radius, bool trigger = false) {
  auto& c = o.Attach<SphereCollider>();
  c.radius = radius;
  c.isTrigger = trigger;
  return c;
}

inline RigidBody& AddBody(SceneObject& o, float mass, bool gravity = true) {
  auto& b = o.Attach<RigidBody>();
  b.mass = mass;
  b.useGravity = gravity;
  return b;
}

// A 200 x 1 x 4 slab whose top is at y = 0.
inline SceneObject& MakeGround(Scene& scene, int layer = 0) {
  SceneObject& g = MakeObject(scene, "Ground", {50, -0.5f, 0}, layer);
  AddBox(g, {200, 1, 4});
  return g;
}

// `count` unit boxes in a row behind the start, away from the chain.
inline void MakeStaticBoxes(Scene& scene, int count) {
  for (int i = 0; i < count; ++i) {
    SceneObject& b = MakeObject(scene, "Box" + std::to_string(i), {-10.0f - 2.0f * (i % 50), 0.5f, 3.0f + 2.0f * (i / 50)});
    AddBox(b, {1, 1, 1});
  }
}

struct Chain {
  RigidBody* head = nullptr;
  std::vector<RigidBody*> segments;
  std::vector<CharacterJoint*> joints;
};

// The snake's body layout: a head sphere of radius 0.15 and `n` segments 0.2 apart along -x, each
// on an object scaled 0.2 with the capsule of an inner segment (radius 0.75, height 1.5, so a sphere
// of radius 0.15 in the world) and a cone-twist joint (swing 30, twist 10) pivoting at the centre
// of the part in front. Masses follow the game's rule: 7 / (n + 1) per segment, 0.5 for the head.
inline Chain MakeChain(Scene& scene, int n, Vector3 headPosition, bool headKinematic) {
  Chain chain;
  SceneObject& head = MakeObject(scene, "Head", headPosition, 9);
  AddSphere(head, 0.15f);
  chain.head = &AddBody(head, 0.5f);
  chain.head->isKinematic = headKinematic;
  chain.head->freezeRotationX = chain.head->freezeRotationY = true;
  RigidBody* front = chain.head;
  for (int k = 1; k <= n; ++k) {
    SceneObject& s = MakeObject(scene, std::to_string(k), headPosition - Vector3{0.2f * k, 0, 0}, 9);
    Transform& t = s.GetTransform();
    t.SetLocalScale({0.2f, 0.2f, 0.2f});
    t.SetRotation(Quaternion::Euler(0, 0, -90));  // local up along the body, towards the head
    auto& capsule = s.Attach<CapsuleCollider>();
    capsule.radius = 0.75f;
    capsule.height = 1.5f;
    RigidBody& body = AddBody(s, 7.0f / (n + 1));
    auto& joint = s.Attach<CharacterJoint>();
    joint.axis = {0, 1, 0};
    joint.swingAxis = {1, 0, 0};
    joint.lowTwistLimit = -10;
    joint.highTwistLimit = 10;
    joint.swing1Limit = 30;
    joint.swing2Limit = 30;
    joint.anchor = {0, 1, 0};  // 0.2 along the body in world units: the front part's centre
    joint.connectedBody = front;
    chain.segments.push_back(&body);
    chain.joints.push_back(&joint);
    front = &body;
  }
  return chain;
}

// Largest deviation of a link length from the rest distance of 0.2.
inline float WorstLinkError(const Chain& chain) {
  float worst = 0;
  Vector3 front = chain.head->Position();
  for (RigidBody* s : chain.segments) {
    float d = Distance(front, s->Position());
    worst = std::max(worst, std::fabs(d - 0.2f));
    front = s->Position();
  }
  return worst;
}

}  // namespace snake::testing
