/*
 * Keeps a Bullet world in step with a scene's bodies, colliders, joints and settings. Components
 * register through the Add and Remove calls, which create or retire a record; new and changed ones
 * reach Bullet at the start of the next Step. A step syncs settings, colliders, bodies and joints
 * in that order, turns moves and forces into poses and velocities, lets Bullet simulate, then
 * writes poses back and gathers contacts. The records and dirty flags in Impl are the shared
 * state, and the tag behind each object's user pointer leads from Bullet back to its record.
 * Queries use the poses Bullet holds, not transforms written since.
 */
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/reserving_collision_dispatcher.h"
#include "platform/physics/reserving_constraint_solver.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_builder.h"
#include "platform/physics/world_records.h"

namespace snake {

using namespace physics_detail;

namespace {

constexpr Vector3 kDefaultGravity{0, -9.81f, 0};
// Lower bound for mass and for each inertia component, so that dividing a force by the mass stays
// finite.
constexpr float kMinMass = 1e-6f;
// Group and mask are the same for every object because PairFilter replaces Bullet's own group and
// mask test.
const int kAll = btBroadphaseProxy::AllFilter;

// One counter serves all worlds. The first id handed out is 1, so a physicsId_ of 0 can mean that
// none has been given yet.
uint32_t& NextColliderId() {
  static uint32_t next = 0;
  return next;
}

ObjectTag* TagOf(const btCollisionObject* o) { return o ? static_cast<ObjectTag*>(o->getUserPointer()) : nullptr; }

// The collider behind a collision object; for a body's compound, `childIndex` picks the child.
ColliderRecord* ResolveCollider(const ObjectTag* tag, int childIndex) {
  if (!tag) return nullptr;
  // An object that belongs to a single collider names it in its tag; a body's tag leads to its
  // list of solids instead.
  if (tag->collider) return tag->collider;
  if (!tag->body) return nullptr;
  const auto& solids = tag->body->solids;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size()) return solids[static_cast<size_t>(childIndex)];
  // A body with one solid may use that shape directly, and then the index need not be a child
  // number. With several solids and no valid index the collider cannot be told, so the answer is
  // null.
  return solids.size() == 1 ? solids[0] : nullptr;
}

// Average leaves the switch and shares the last line with any value outside the enum. For 0.4 and
// 0.6, Average gives 0.5 and Multiply gives 0.24.
float CombineValues(float a, float b, PhysicsCombine mode) {
  switch (mode) {
    case PhysicsCombine::Minimum: return std::min(a, b);
    case PhysicsCombine::Multiply: return a * b;
    case PhysicsCombine::Maximum: return std::max(a, b);
    case PhysicsCombine::Average: break;
  }
  return (a + b) * 0.5f;
}

// The mode with the higher enum value wins, so the result does not depend on which collider comes
// first in the pair.
PhysicsCombine Stronger(PhysicsCombine a, PhysicsCombine b) { return static_cast<int>(a) > static_cast<int>(b) ? a : b; }

// Per-point material: Bullet would multiply the two frictions; each collider's own material and
// combine mode decide instead.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  ColliderRecord* c0 = ResolveCollider(TagOf(w0->getCollisionObject()), index0);
  ColliderRecord* c1 = ResolveCollider(TagOf(w1->getCollisionObject()), index1);
  // A point whose colliders cannot be resolved keeps the friction and restitution Bullet has
  // already put in it.
  if (!c0 || !c1 || c0->removed || c1->removed) return false;
  const Collider& a = *c0->collider;
  const Collider& b = *c1->collider;
  cp.m_combinedFriction = CombineValues(a.friction, b.friction, Stronger(a.frictionCombine, b.frictionCombine));
  cp.m_combinedRestitution = CombineValues(a.bounciness, b.bounciness, Stronger(a.bounceCombine, b.bounceCombine));
  return false;
}

// Fallback for points that miss the callback: the average of the two defaults' rule.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}

// Which pairs the broadphase lets through: the layer matrix, and only pairs that can matter.
bool ShouldMeet(const ObjectTag& a, const ObjectTag& b, const uint32_t (&masks)[32]) {
  // Parts of the same body never meet, whether they are solids or volumes.
  if (a.body && a.body == b.body) return false;
  // Testing one direction is enough, since CollisionMasks clears both bits of an ignored pair.
  if (!((masks[a.layer] >> b.layer) & 1u)) return false;
  if (a.trigger || b.trigger) {
    // Volumes react to bodies, dynamic or kinematic, never to static geometry alone.
    return !(a.trigger && b.trigger) && (a.body || b.body);
  }
  // Solids: something must be able to move in response.
  return (a.body && !a.kinematic) || (b.body && !b.kinematic);
}

// Reads the masks through a pointer into Impl, so a changed matrix holds at once for new pairs.
// Pairs that already exist are not asked again until their objects are re-added, which is what
// RefreshAllPairs does.
struct PairFilter : btOverlapFilterCallback {
  const uint32_t (*masks)[32] = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    ObjectTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    ObjectTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && ShouldMeet(*a, *b, *masks);
  }
};

// Shortens v to max and keeps its direction: length 14 with a max of 7 is scaled by 0.5. The test
// for len > 0 prevents a division by zero when max is negative.
Vector3 ClampLength(Vector3 v, float max) {
  float len = v.Length();
  return len > max && len > 0 ? v * (max / len) : v;
}

// Leaves the scale out, because a Bullet transform here holds only position and rotation; scale
// goes into the shapes instead.
btTransform PoseOf(const Transform& t) { return ToBt(t.Position(), t.Rotation()); }

// The collider's shape frame in the world: its centre offset goes through the object's scale.
btTransform ColliderFrame(const Collider& c) {
  const Transform& t = c.GetTransform();
  return ToBt(t.TransformPoint(c.center), t.Rotation());
}

// The offset is compared squared, so 1e-12 allows a distance of 1e-6; the angle is in radians.
bool IsIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-12f && t.getRotation().getAngle() < 1e-5f;
}

// Both hooks are globals in Bullet, shared by all worlds; every world installs the same two
// functions, so doing it again changes nothing.
void InstallCallbacks() {
  gContactAddedCallback = &CombineMaterials;
  gCalculateCombinedFrictionCallback = &AverageFriction;
}

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(Scene& s) : scene(s) {
    InstallCallbacks();
    // Tells Bullet that its debug warning about pairs of immovable objects has been given already.
    // Kinematic volumes meeting kinematic bodies are wanted pairs here.
    dispatcher.setDispatcherFlags(dispatcher.getDispatcherFlags() |
                                  btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    std::fill(std::begin(masks), std::end(masks), 0xffffffffu);
    filter.masks = &masks;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, 0, 0));  // gravity is added per body with the forces
    // Bullet then refreshes the bounds of active objects only; SyncCollider updates those of a
    // sleeping static object itself when it moves.
    world.setForceUpdateAllAabbs(false);
    // SyncSettings writes to the solver only when the number changes, so the starting value has to
    // be set here.
    world.getSolverInfo().m_numIterations = iterations;
  }
  ~Impl();

  // --- sync before the step
  void SyncSettings();
  void SyncColliders();
  void SyncCollider(ColliderRecord& r);
  void SyncBodies();
  void SyncBody(BodyRecord& b);
  void RebuildCompound(BodyRecord& b);
  void ReAddBody(BodyRecord& b);
  void SyncJoints();
  void SyncJoint(JointRecord& j);
  void BuildJoint(JointRecord& j, const JointBuild& want);
  void DropConstraint(JointRecord& j);
  void FlushGraveyard();
  void RefreshAllPairs();
  // --- collider placement
  BodyRecord* OwnerOf(const Collider& c) const;
  static ColliderMode ModeFor(const Collider& c, BodyRecord* owner);
  void Detach(ColliderRecord& r);
  void Attach(ColliderRecord& r, ColliderMode mode, BodyRecord* owner);
  void AddOwnObject(ColliderRecord& r);
  void RemoveOwnObject(ColliderRecord& r);
  // --- the step
  void ApplyMovesAndForces();
  void PlaceBodyVolumes();
  void WriteBack();
  void GatherContacts();

  Scene& scene;
  // The order of these members matters: the world keeps pointers to the configuration, dispatcher,
  // broadphase and solver, so it must be built after them and destroyed before them.
  btDefaultCollisionConfiguration config;
  ReservingCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  ReservingConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  uint32_t masks[32];
  Vector3 gravity = kDefaultGravity;
  int iterations = 20;
  float jointErp = 0.8f;

  // Records are held by pointer so that their addresses, which components, tags and Bullet objects
  // keep, survive growth of the vectors. Being declared after the world they are destroyed before
  // it, which is why the destructor empties the world first.
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<JointRecord>> joints;
  // Removed records wait here until FlushGraveyard in the next step, so a pointer taken earlier
  // still reads a valid record with `removed` set.
  std::vector<std::unique_ptr<BodyRecord>> deadBodies;
  std::vector<std::unique_ptr<ColliderRecord>> deadColliders;
  std::vector<std::unique_ptr<JointRecord>> deadJoints;
  std::vector<PhysicsSettings*> settings;
  // Makes SyncCollider look up the owning body again. Adding or removing a body or collider sets
  // it; SyncColliders clears it once all colliders have been through.
  bool structureDirty = true;
  bool jointBodiesDirty = true;  // a body came or went since the joints last looked theirs up
  ContactTracker contacts;
  int64_t steps = 0;
};

PhysicsWorld::Impl::~Impl() {
  // Bullet keeps raw pointers: everything leaves the world before it is deleted.
  for (auto& j : joints) DropConstraint(*j);
  // Constraints had to go first, because removing one still reaches into both of its bodies.
  for (auto& c : colliders) RemoveOwnObject(*c);
  for (auto& b : bodies)
    if (b->inWorld) world.removeRigidBody(b->rb.get());
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::Impl::SyncSettings() {
  // The settings registered first are in force; when they are removed, the next in the list takes
  // over. They are read anew in every step, so a field changed during play takes effect at the
  // next one.
  PhysicsSettings* s = settings.empty() ? nullptr : settings.front();
  gravity = s ? s->gravity : kDefaultGravity;
  // At least one solver iteration is kept, and the joint error correction is held between 0 and 1,
  // whatever the content says.
  int wantIterations = s ? std::max(1, s->solverIterations) : 20;
  jointErp = s ? std::clamp(s->jointLinearErp, 0.0f, 1.0f) : 0.8f;
  if (wantIterations != iterations) {
    iterations = wantIterations;
    world.getSolverInfo().m_numIterations = iterations;
  }
  uint32_t want[32];
  if (s) s->CollisionMasks(want);
  else std::fill(std::begin(want), std::end(want), 0xffffffffu);
  // Re-adding everything is costly, so it happens only when the matrix differs. The copy must come
  // before the refresh, because the filter reads these masks while the new pairs are made.
  if (!std::equal(std::begin(want), std::end(want), std::begin(masks))) {
    std::copy(std::begin(want), std::end(want), std::begin(masks));
    RefreshAllPairs();
  }
}

// Pairs are filtered when they are made: after a matrix change every object is added again.
void PhysicsWorld::Impl::RefreshAllPairs() {
  for (auto& b : bodies)
    if (b->inWorld) ReAddBody(*b);
  for (auto& c : colliders) {
    // Compound children have no object of their own in the world; they were refreshed with their
    // body above.
    if (!c->inWorld) continue;
    RemoveOwnObject(*c);
    AddOwnObject(*c);
  }
}

// ---------------------------------------------------------------- colliders

BodyRecord* PhysicsWorld::Impl::OwnerOf(const Collider& c) const {
  // Walks from the collider's own object up through its parents, so the nearest registered body
  // wins. A body without a record, such as one already removed, is passed over and the search goes
  // on.
  for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
    for (const auto& comp : t->Object().Components()) {
      auto* body = dynamic_cast<RigidBody*>(comp.get());
      if (body && body->IsAlive() && body->record_) return body->record_;
    }
  }
  return nullptr;
}

// Triggers stay separate objects, carried by the body if there is one. A solid joins the body's
// shape only if it has an owner and is not a mesh.
ColliderMode PhysicsWorld::Impl::ModeFor(const Collider& c, BodyRecord* owner) {
  if (c.isTrigger) return owner ? ColliderMode::BodyVolume : ColliderMode::StaticVolume;
  bool mesh = c.Shape().kind == ShapeRequest::Kind::Mesh;
  return owner && !mesh ? ColliderMode::CompoundChild : ColliderMode::Static;
}

// Does nothing for an object that is not in the world, so callers need not check first.
void PhysicsWorld::Impl::RemoveOwnObject(ColliderRecord& r) {
  if (r.inWorld) world.removeCollisionObject(r.object.get());
  r.inWorld = false;
}

void PhysicsWorld::Impl::AddOwnObject(ColliderRecord& r) {
  btCollisionObject& o = *r.object;
  // Bullet calls CombineMaterials only for pairs in which at least one object carries this flag.
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (r.mode == ColliderMode::BodyVolume) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else flags |= btCollisionObject::CF_STATIC_OBJECT;
  // Contacts of a trigger are still found and reported, but they push nothing.
  if (r.tag.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // Static objects sleep so that their bounds are only refreshed when they are moved.
  o.forceActivationState(r.mode == ColliderMode::BodyVolume ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  o.setCollisionShape(r.shape.get());
  o.setUserPointer(&r.tag);
  world.addCollisionObject(&o, kAll, kAll);
  r.inWorld = true;
}

void PhysicsWorld::Impl::Detach(ColliderRecord& r) {
  switch (r.mode) {
    case ColliderMode::CompoundChild: {
      auto& s = r.body->solids;
      s.erase(std::remove(s.begin(), s.end(), &r), s.end());
      // The compound still refers to this child's shape until RebuildCompound runs, so the body is
      // marked.
      r.body->shapeDirty = true;
      break;
    }
    case ColliderMode::BodyVolume: {
      auto& v = r.body->volumes;
      v.erase(std::remove(v.begin(), v.end(), &r), v.end());
      RemoveOwnObject(r);
      break;
    }
    case ColliderMode::Static:
    case ColliderMode::StaticVolume:
      RemoveOwnObject(r);
      break;
    case ColliderMode::Unplaced:
      break;
  }
  // Every link to the body is cleared, which makes a second Detach harmless and stops the tag from
  // leading to a body that may be going away.
  r.mode = ColliderMode::Unplaced;
  r.body = nullptr;
  r.tag.body = nullptr;
  r.childIndex = -1;
}

void PhysicsWorld::Impl::Attach(ColliderRecord& r, ColliderMode mode, BodyRecord* owner) {
  r.mode = mode;
  r.body = owner;
  r.tag.body = owner;
  r.tag.trigger = r.collider->isTrigger;
  r.tag.kinematic = owner && owner->kinematic;
  r.poseVersion = ~0ull;  // place it afresh
  if (mode == ColliderMode::CompoundChild) {
    owner->solids.push_back(&r);
    owner->shapeDirty = true;
    // A child is found through its body's tag and its place in `solids`, not through a tag of its
    // own.
    r.tag.collider = nullptr;
    return;
  }
  r.tag.collider = &r;
  // The object is created on first need and then reused when the collider changes mode.
  if (!r.object) r.object = std::make_unique<btCollisionObject>();
  if (mode == ColliderMode::BodyVolume) owner->volumes.push_back(&r);
  // The object enters at whatever pose it last had. For a collider without a body, the reset
  // poseVersion makes SyncCollider move it to its real place later in the same call.
  AddOwnObject(r);
}

// Compares the collider with what its record was built from and redoes only what differs, since
// this runs for every collider in every step. The stages depend on each other: placement decides
// which object exists, and the pose is then applied to that object.
void PhysicsWorld::Impl::SyncCollider(ColliderRecord& r) {
  Collider& c = *r.collider;
  const ShapeRequest request = c.Shape();
  const Vector3 scale = c.GetTransform().LossyScale();
  const BuiltShape want = ScaledShape(request, scale);
  // Finding the owner means walking up the hierarchy, so the last answer is kept while no body or
  // collider has come or gone.
  BodyRecord* owner = structureDirty ? OwnerOf(c) : r.body;
  const ColliderMode mode = ModeFor(c, owner);
  const bool shapeChanged = !r.shape || !(want == r.built);
  // A new shape alone does not detach a compound child, as the body's rebuild picks it up. Any
  // other collider must leave the world first, because its Bullet object still points to the old
  // shape.
  if (mode != r.mode || owner != r.body || (shapeChanged && r.mode != ColliderMode::CompoundChild)) {
    Detach(r);
    if (shapeChanged) BuildShape(r, want, request, scale);
    Attach(r, mode, owner);
  } else if (shapeChanged) {
    BuildShape(r, want, request, scale);
    // Marking the body also keeps the code below from touching the outdated compound; SyncBodies
    // rebuilds it before Bullet simulates.
    r.body->shapeDirty = true;
  }
  const int layer = c.Object().Layer();
  if (layer != r.tag.layer) {
    r.tag.layer = layer;
    // Pairs are filtered when they are made, so a new layer needs the object added again. A
    // compound child is not in the world itself; the broadphase goes by its body's layer.
    if (r.inWorld) {
      RemoveOwnObject(r);
      AddOwnObject(r);
    }
  }
  const uint64_t version = c.GetTransform().PoseVersion();
  if (version == r.poseVersion) return;
  r.poseVersion = version;
  const btTransform frame = ColliderFrame(c);
  if (r.body) {
    // The collider's frame as seen from the body: with an unrotated body at (10, 0, 0) and a
    // collider at (10, 1, 0), the result is (0, 1, 0).
    r.localToBody = PoseOf(r.body->body->GetTransform()).inverse() * frame;
    // A body due for a rebuild takes the new localToBody then. Otherwise the child is moved inside
    // the existing compound, which spares the body a new shape.
    if (r.mode == ColliderMode::CompoundChild && !r.body->shapeDirty) {
      if (r.body->compound && r.childIndex >= 0) r.body->compound->updateChildTransform(r.childIndex, r.localToBody, true);
      else if (!IsIdentity(r.localToBody)) r.body->shapeDirty = true;  // moved off the body's centre
    }
  } else if (r.object) {
    r.object->setWorldTransform(frame);
    r.object->setInterpolationWorldTransform(frame);
    // The object sleeps, so stepping would leave its old bounds in the broadphase and it would be
    // missed at its new place.
    if (r.inWorld) world.updateSingleAabb(r.object.get());
  }
}

void PhysicsWorld::Impl::SyncColliders() {
  for (auto& r : colliders) SyncCollider(*r);
  structureDirty = false;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Impl::RebuildCompound(BodyRecord& b) {
  // Detaching and attaching change the list's order; sorting by id gives the same set of children
  // the same indices each time. ResolveCollider relies on childIndex matching the position in this
  // list.
  std::sort(b.solids.begin(), b.solids.end(),
            [](const ColliderRecord* l, const ColliderRecord* r) { return l->id < r->id; });
  // Held until the function returns, by which time the body has its new shape and its pairs have
  // been cleaned.
  std::unique_ptr<btCompoundShape> old = std::move(b.compound);
  if (b.solids.empty()) {
    b.rb->setCollisionShape(&b.empty);
  } else if (b.solids.size() == 1 && IsIdentity(b.solids[0]->localToBody)) {
    // The common case (a segment's capsule at its centre) needs no compound, which would cost a
    // small allocation per touching pair in every step.
    b.solids[0]->childIndex = 0;
    b.rb->setCollisionShape(b.solids[0]->shape.get());
  } else {
    // The argument turns on Bullet's bounding volume tree over the children, used here from five
    // upwards.
    b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 4);
    for (size_t i = 0; i < b.solids.size(); ++i) {
      b.solids[i]->childIndex = static_cast<int>(i);
      b.compound->addChildShape(b.solids[i]->localToBody, b.solids[i]->shape.get());
    }
    b.rb->setCollisionShape(b.compound.get());
  }
  // Collision algorithms were made for the old shapes: drop them before the old shape goes.
  if (b.inWorld && b.rb->getBroadphaseHandle())
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.rb->getBroadphaseHandle(), &dispatcher);
  b.shapeDirty = false;
  b.mass = -1;  // inertia follows the shape
}

// Takes the body out and adds it again, which makes its pairs pass the filter afresh with the
// current layer and kinematic state. Also serves as the first entry into the world.
void PhysicsWorld::Impl::ReAddBody(BodyRecord& b) {
  btRigidBody& rb = *b.rb;
  if (b.inWorld) world.removeRigidBody(&rb);
  // Flags are built from nothing: Bullet marks a body of zero mass as static, and that mark must
  // not survive when a kinematic body becomes dynamic.
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  // No real mass equals -1, since SyncBody keeps masks of mass at kMinMass or above, so the mass
  // and inertia are certain to be set again.
  b.mass = -1;
  world.addRigidBody(&rb, kAll, kAll);
  // The body must never fall asleep, because forces arrive as velocities set from outside and a
  // sleeping body would not be moved by them.
  rb.forceActivationState(DISABLE_DEACTIVATION);
  // Gravity and drag are worked into the velocities by ApplyMovesAndForces; Bullet's own would
  // count them twice.
  rb.setGravity(btVector3(0, 0, 0));
  rb.setDamping(0, 0);
  b.inWorld = true;
  // Volumes carry a copy of the kinematic flag in their tags, and the filter reads it when pairs
  // are made, so they are re-added after the copy changes.
  for (ColliderRecord* v : b.volumes) {
    v->tag.kinematic = b.kinematic;
    RemoveOwnObject(*v);
    AddOwnObject(*v);
  }
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& b) {
  RigidBody& body = *b.body;
  btRigidBody& rb = *b.rb;
  // The shape comes first: adding the body takes its bounds from the shape, and the inertia below
  // is computed from it.
  if (b.shapeDirty) RebuildCompound(b);
  const int layer = body.Object().Layer();
  if (!b.inWorld || body.isKinematic != b.kinematic || layer != b.layer) {
    b.kinematic = body.isKinematic;
    b.layer = layer;
    b.tag.layer = layer;
    b.tag.kinematic = b.kinematic;
    ReAddBody(b);
  }
  const float mass = std::max(body.mass, kMinMass);
  if (mass != b.mass) {
    b.mass = mass;
    btVector3 inertia(0, 0, 0);
    if (b.kinematic) {
      // Bullet treats a mass of zero as immovable. The record keeps the positive mass, so this
      // branch is not repeated in every step.
      rb.setMassProps(0, inertia);
    } else {
      // A body without solids still needs inertia to turn sensibly: a solid sphere has 2/5 * m * r
      // * r, which for r = 0.5 is 0.1 * m.
      if (!b.solids.empty()) rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
      else inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a sphere of radius 0.5
      // Bullet turns an inertia of exactly zero into an inverse of zero, which would lock that
      // axis.
      for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], kMinMass);
      rb.setMassProps(mass, inertia);
    }
    rb.updateInertiaTensor();
  }
  // A factor of 0 freezes a world axis. Both factors are set in every step, so a changed freeze
  // flag needs no other handling.
  rb.setLinearFactor(btVector3(body.freezePositionX ? 0 : 1, body.freezePositionY ? 0 : 1, body.freezePositionZ ? 0 : 1));
  rb.setAngularFactor(btVector3(body.freezeRotationX ? 0 : 1, body.freezeRotationY ? 0 : 1, body.freezeRotationZ ? 0 : 1));
  // A transform written since the last step teleports the body.
  const uint64_t version = body.GetTransform().PoseVersion();
  // WriteBack stores the version after its own write, so a difference here means that something
  // else moved the transform.
  if (version != b.poseVersion) {
    b.poseVersion = version;
    const btTransform pose = PoseOf(body.GetTransform());
    rb.setWorldTransform(pose);
    // Setting the interpolation pose as well keeps a kinematic body's jump from being read as
    // motion and turned into a huge velocity.
    rb.setInterpolationWorldTransform(pose);
  }
}

void PhysicsWorld::Impl::SyncBodies() {
  for (auto& b : bodies) SyncBody(*b);
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::Impl::DropConstraint(JointRecord& j) {
  // Safe to call without a constraint. Clearing `built` also drops its body pointers, so
  // RemoveBody no longer matches this joint.
  if (!j.constraint) return;
  world.removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.built = {};
}

namespace {

// An orthonormal frame whose first column is `first` and second is as close to `second` as it can be.
btMatrix3x3 FrameFrom(btVector3 first, btVector3 second) {
  // A zero axis falls back to x, so the result is a valid frame for any input.
  btVector3 x = first.fuzzyZero() ? btVector3(1, 0, 0) : first.normalized();
  // Subtracts the part of `second` along x: for x = (1, 0, 0) and second = (1, 1, 0), y becomes
  // (0, 1, 0). If nothing is left the two were parallel, and any perpendicular direction serves.
  btVector3 y = second - x * x.dot(second);
  if (y.fuzzyZero()) {
    btVector3 q;
    btPlaneSpace1(x, y, q);
  }
  y.normalize();
  btVector3 z = x.cross(y);
  // The constructor takes its values row by row, so this order puts x, y and z into the columns.
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

}  // namespace

// Builds the constraint from the bodies' current poses. Both frames get the same world basis, so
// the relative rotation at this moment becomes the zero from which the limits are measured;
// building again later moves that zero.
void PhysicsWorld::Impl::BuildJoint(JointRecord& j, const JointBuild& want) {
  Joint& joint = *j.joint;
  BodyRecord& own = *want.own;
  const Transform& ot = own.body->GetTransform();
  const btTransform ownPose = PoseOf(ot);
  const Vector3 worldAnchor = ot.TransformPoint(joint.anchor);
  // A joint without a connected body hangs on Bullet's shared fixed body. Its pose is the
  // identity, so connectedAnchor is then a world position.
  btRigidBody* other = want.connected ? want.connected->rb.get() : &btTypedConstraint::getFixedBody();
  btTransform otherPose = btTransform::getIdentity();
  Vector3 worldConnected = worldAnchor;
  if (want.connected) {
    const Transform& ct = want.connected->body->GetTransform();
    otherPose = PoseOf(ct);
    // The derived anchor is written back to the component, while worldConnected stays at
    // worldAnchor so that the two ends start out together.
    if (joint.autoConfigureConnectedAnchor) joint.connectedAnchor = ct.InverseTransformPoint(worldAnchor);
    else worldConnected = ct.TransformPoint(joint.connectedAnchor);
  } else if (joint.autoConfigureConnectedAnchor) {
    joint.connectedAnchor = worldAnchor;
  } else {
    worldConnected = joint.connectedAnchor;
  }
  const btVector3 axisWorld = ToBt(ot.TransformDirection(joint.axis));
  btMatrix3x3 basis;
  auto* character = dynamic_cast<CharacterJoint*>(&joint);
  if (character) {
    basis = FrameFrom(axisWorld, ToBt(ot.TransformDirection(character->swingAxis)));
  } else {
    // The hinge turns about its frame's z.
    btMatrix3x3 f = FrameFrom(axisWorld, btVector3(0, 1, 0).cross(axisWorld).fuzzyZero() ? btVector3(1, 0, 0) : btVector3(0, 1, 0));
    // Shifts the columns from (x, y, z) to (y, z, x), which puts the axis last and keeps the frame
    // right-handed. For the axis (1, 0, 0) the columns become (0, 1, 0), (0, 0, 1) and (1, 0, 0).
    basis = btMatrix3x3(f[0][1], f[0][2], f[0][0], f[1][1], f[1][2], f[1][0], f[2][1], f[2][2], f[2][0]);
  }
  // Each frame is the shared world frame as seen from its own body, which is the form Bullet's
  // constraints take.
  const btTransform frameA = ownPose.inverse() * btTransform(basis, ToBt(worldAnchor));
  const btTransform frameB = otherPose.inverse() * btTransform(basis, ToBt(worldConnected));
  constexpr float kRad = 3.14159265358979f / 180.0f;
  if (character) {
    auto c = std::make_unique<btConeTwistConstraint>(*own.rb, *other, frameA, frameB);
    // Bullet has one twist span for both directions, so the wider limit is used: -20 and 70 allow
    // 70 degrees either way.
    float twist = std::max(std::fabs(character->lowTwistLimit), std::fabs(character->highTwistLimit));
    // Bullet's first swing span is about the frame's z, the second about its y (the swing axis).
    c->setLimit(character->swing2Limit * kRad, character->swing1Limit * kRad, twist * kRad);
    for (int axis = 0; axis < 3; ++axis) c->setParam(BT_CONSTRAINT_ERP, want.erp, axis);
    j.constraint = std::move(c);
  } else {
    auto* hinge = static_cast<HingeJoint*>(&joint);
    auto c = std::make_unique<btHingeConstraint>(*own.rb, *other, frameA, frameB, false);
    // Without this call the hinge turns freely, as Bullet starts it with no limits.
    if (hinge->useLimits) c->setLimit(hinge->minLimit * kRad, hinge->maxLimit * kRad);
    c->setParam(BT_CONSTRAINT_ERP, want.erp, 0);
    j.constraint = std::move(c);
  }
  // Bullet's parameter asks whether to disable collisions between the two bodies, hence the
  // negation.
  world.addConstraint(j.constraint.get(), !joint.enableCollision);
  j.built = want;
  // The anchor may have been derived above, after `want` was filled. Storing the final value keeps
  // the next SyncJoint from seeing a difference and building the joint again.
  j.built.connectedAnchor = joint.connectedAnchor;
}

// Collects everything the constraint depends on and compares it with what was last built, so a
// changed field rebuilds the joint and an unchanged one costs only the comparison.
void PhysicsWorld::Impl::SyncJoint(JointRecord& j) {
  Joint& joint = *j.joint;
  if (jointBodiesDirty) j.ownBody = joint.Object().GetComponent<RigidBody>();
  JointBuild want;
  want.own = j.ownBody ? j.ownBody->record_ : nullptr;
  bool broken = !want.own || !want.own->inWorld;
  // Slot 0 means that no body was named, and the joint is tied to the world. A named body that is
  // missing is a different case and makes the joint broken.
  if (joint.connectedBody.slot != 0) {
    RigidBody* cb = joint.connectedBody.Get();
    want.connected = cb ? cb->record_ : nullptr;
    broken = broken || !want.connected || !want.connected->inWorld || want.connected == want.own;
  }
  // Being broken is not final: this runs in every step, so the constraint is built as soon as both
  // bodies are back in the world.
  if (broken) {
    DropConstraint(j);
    return;
  }
  want.anchor = joint.anchor;
  want.connectedAnchor = joint.connectedAnchor;
  want.axis = joint.axis;
  want.flag = joint.autoConfigureConnectedAnchor;
  want.enableCollision = joint.enableCollision;
  want.erp = jointErp;
  if (CharacterJoint* c = j.character) {
    want.swingAxis = c->swingAxis;
    want.a = c->lowTwistLimit;
    want.b = c->highTwistLimit;
    want.c = c->swing1Limit;
    want.d = c->swing2Limit;
  } else if (HingeJoint* h = j.hinge) {
    want.a = h->minLimit;
    want.b = h->maxLimit;
    // Stored as a number so that switching the limits on or off counts as a change.
    want.c = h->useLimits ? 1.0f : 0.0f;
  }
  if (j.constraint && want == j.built) return;
  DropConstraint(j);
  BuildJoint(j, want);
}

void PhysicsWorld::Impl::SyncJoints() {
  for (auto& j : joints) SyncJoint(*j);
  jointBodiesDirty = false;
}

// Step calls this after all the syncs, when the records still in use have been moved off anything
// retired. Constraints go before the bodies they refer to.
void PhysicsWorld::Impl::FlushGraveyard() {
  deadJoints.clear();
  deadColliders.clear();
  deadBodies.clear();
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Impl::ApplyMovesAndForces() {
  const float dt = Clock::StepTime();
  for (auto& b : bodies) {
    RigidBody& body = *b->body;
    btRigidBody& rb = *b->rb;
    // Starting from the current pose lets a move give only a position or only a rotation and leave
    // the other as it is.
    btTransform pose = rb.getWorldTransform();
    if (body.hasMovePosition_) pose.setOrigin(ToBt(body.movePosition_));
    if (body.hasMoveRotation_) pose.setRotation(ToBt(body.moveRotation_.Normalized()));
    if (b->kinematic) {
      // Travels to the target during the step: Bullet derives its velocity from the move.
      if (!body.hasMoveRotation_ && body.angularVelocity_.SqrLength() > 0) {
        btTransform turned;
        btTransformUtil::integrateTransform(pose, btVector3(0, 0, 0), ToBt(body.angularVelocity_), dt, turned);
        pose.setBasis(turned.getBasis());
      }
      rb.setWorldTransform(pose);
    } else {
      // For a dynamic body a move is a jump, so both poses are set and no speed results from the
      // distance.
      if (body.hasMovePosition_ || body.hasMoveRotation_) {
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
      }
      const btVector3 linearFactor = rb.getLinearFactor();
      const btVector3 angularFactor = rb.getAngularFactor();
      // Needs SyncBodies to have run, which keeps the mass above zero. A force of 10 on a mass of
      // 2 gives an acceleration of 5, or 0.1 of speed in 0.02 seconds; a pending velocity change
      // is added whole, without dt.
      Vector3 accel = body.pendingForce_ / b->mass + body.pendingAcceleration_;
      if (body.useGravity) accel += gravity;
      Vector3 v = body.velocity_ + accel * dt + body.pendingVelocityChange_;
      // Dividing, rather than subtracting a share, means that even a very large drag cannot
      // reverse the motion: a drag of 5 over 0.02 seconds divides by 1.1.
      v = v / (1 + std::max(body.drag, 0.0f) * dt);
      Vector3 w = body.angularVelocity_ / (1 + std::max(body.angularDrag, 0.0f) * dt);
      w = ClampLength(w, body.maxAngularVelocity);
      // Bullet does not apply the factors to a velocity set directly, so the frozen axes are
      // zeroed here.
      rb.setLinearVelocity(ToBt(v) * linearFactor);
      rb.setAngularVelocity(ToBt(w) * angularFactor);
    }
    // Requests last for one step. Those made on a kinematic body are cleared as well, so they do
    // not build up until it becomes dynamic.
    body.pendingForce_ = body.pendingAcceleration_ = body.pendingVelocityChange_ = Vector3{};
    body.hasMovePosition_ = body.hasMoveRotation_ = false;
  }
}

// Must follow ApplyMovesAndForces, which may still change the bodies' poses. Bullet looks for
// contacts before it moves dynamic bodies, so a volume placed here lines up with its body for that
// search.
void PhysicsWorld::Impl::PlaceBodyVolumes() {
  for (auto& b : bodies) {
    if (b->volumes.empty()) continue;
    const btTransform& pose = b->rb->getWorldTransform();
    for (ColliderRecord* v : b->volumes) {
      v->object->setWorldTransform(pose * v->localToBody);
      v->object->setInterpolationWorldTransform(pose * v->localToBody);
    }
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& b : bodies) {
    RigidBody& body = *b->body;
    btRigidBody& rb = *b->rb;
    const btTransform& pose = rb.getWorldTransform();
    Transform& t = body.GetTransform();
    t.SetPoseFromPhysics(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // Remembering the version after the write keeps SyncBody from taking the simulation's own
    // result for a teleport.
    b->poseVersion = t.PoseVersion();
    body.velocity_ = FromBt(rb.getLinearVelocity());
    Vector3 w = FromBt(rb.getAngularVelocity());
    if (!b->kinematic) {
      // Contacts and joints can spin a body up during the step, so the limit is applied again to
      // both Bullet's value and the component's.
      w = ClampLength(w, body.maxAngularVelocity);
      rb.setAngularVelocity(ToBt(w));
    }
    body.angularVelocity_ = w;
  }
}

void PhysicsWorld::Impl::GatherContacts() {
  const int count = dispatcher.getNumManifolds();
  contacts.BeginStep(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // A manifold can exist while only the bounds overlap; without points there is no touch to
    // report.
    if (points == 0) continue;
    // The first point supplies the child indices, position and normal for the whole manifold; the
    // others only add to the count.
    const btManifoldPoint& p = m->getContactPoint(0);
    ColliderRecord* c0 = ResolveCollider(TagOf(m->getBody0()), p.m_index0);
    ColliderRecord* c1 = ResolveCollider(TagOf(m->getBody1()), p.m_index1);
    if (!c0 || !c1 || c0 == c1 || c0->removed || c1->removed) continue;
    const bool trigger = c0->tag.trigger || c1->tag.trigger;
    // Bullet's normal points from body 1 towards body 0.
    contacts.Add(c0, c1, trigger, FromBt(p.getPositionWorldOnB()), FromBt(p.m_normalWorldOnB), points);
  }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) { return scene.GetSystem<PhysicsWorld>(); }

void PhysicsWorld::Step() {
  Impl& m = *impl_;
  m.SyncSettings();
  m.SyncColliders();
  m.SyncBodies();
  m.SyncJoints();
  m.FlushGraveyard();
  m.ApplyMovesAndForces();
  m.PlaceBodyVolumes();
  const float dt = Clock::StepTime();
  // With zero substeps allowed, Bullet takes a single step of exactly dt, without splitting the
  // time or carrying a remainder over.
  m.world.stepSimulation(dt, 0, dt);
  m.WriteBack();
  m.GatherContacts();
  ++m.steps;
  // Contacts are passed on last, when the transforms already hold the new poses and the step has
  // been counted.
  m.contacts.FinishAndDispatch();
}

int64_t PhysicsWorld::StepCount() const { return impl_->steps; }
Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }

// A set record_ marks a registered body, so a second call does nothing. The body enters the Bullet
// world only in the next step's SyncBody.
void PhysicsWorld::AddBody(RigidBody& body) {
  if (body.record_) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->body = &body;
  // Mass 1 and the empty shape are placeholders: SyncBody sets the real mass and, once solids are
  // attached, the real shape.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &rec->empty);
  rec->rb = std::make_unique<btRigidBody>(info);
  rec->tag.body = rec.get();
  rec->rb->setUserPointer(&rec->tag);
  body.record_ = rec.get();
  impl_->bodies.push_back(std::move(rec));
  // Colliders on or below this object may now have a new owner, and joints may find their body.
  impl_->structureDirty = impl_->jointBodiesDirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  Impl& m = *impl_;
  BodyRecord* rec = body.record_;
  if (!rec) return;
  // Constraints hold references to the rigid body, so they must go while it still exists.
  for (auto& j : m.joints)
    if (j->built.own == rec || j->built.connected == rec) m.DropConstraint(*j);
  // Its colliders fall back to static geometry (or to a body further up) at the next step.
  while (!rec->solids.empty()) m.Detach(*rec->solids.back());
  while (!rec->volumes.empty()) m.Detach(*rec->volumes.back());
  if (rec->inWorld) m.world.removeRigidBody(rec->rb.get());
  rec->inWorld = false;
  rec->removed = true;
  body.record_ = nullptr;
  // The search cannot fail, as a body with a record_ has that record in this list.
  auto it = std::find_if(m.bodies.begin(), m.bodies.end(), [&](auto& b) { return b.get() == rec; });
  m.deadBodies.push_back(std::move(*it));
  m.bodies.erase(it);
  m.structureDirty = m.jointBodiesDirty = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.record_) return;
  // The id stays with the component when its record goes, so a collider that is removed and added
  // again keeps its place in the order of a compound's children.
  if (collider.physicsId_ == 0) collider.physicsId_ = ++NextColliderId();
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = &collider;
  rec->id = collider.physicsId_;
  rec->tag.layer = collider.Object().Layer();
  rec->tag.collider = rec.get();
  collider.record_ = rec.get();
  impl_->colliders.push_back(std::move(rec));
  impl_->structureDirty = impl_->jointBodiesDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  Impl& m = *impl_;
  ColliderRecord* rec = collider.record_;
  if (!rec) return;
  m.contacts.Forget(rec);
  // Read before Detach, which clears the link.
  BodyRecord* body = rec->body;
  m.Detach(*rec);
  // A body that lost a child is rebuilt now: its compound must not keep the shape about to go.
  if (body && body->shapeDirty) m.RebuildCompound(*body);
  rec->removed = true;
  collider.record_ = nullptr;
  auto it = std::find_if(m.colliders.begin(), m.colliders.end(), [&](auto& c) { return c.get() == rec; });
  m.deadColliders.push_back(std::move(*it));
  m.colliders.erase(it);
  m.structureDirty = m.jointBodiesDirty = true;
}

void PhysicsWorld::AddJoint(Joint& joint) {
  if (joint.record_) return;
  auto rec = std::make_unique<JointRecord>();
  rec->joint = &joint;
  // The casts are done once here so that SyncJoint need not repeat them in every step.
  rec->character = dynamic_cast<CharacterJoint*>(&joint);
  rec->hinge = dynamic_cast<HingeJoint*>(&joint);
  impl_->jointBodiesDirty = true;
  joint.record_ = rec.get();
  impl_->joints.push_back(std::move(rec));
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  Impl& m = *impl_;
  JointRecord* rec = joint.record_;
  if (!rec) return;
  m.DropConstraint(*rec);
  rec->removed = true;
  joint.record_ = nullptr;
  auto it = std::find_if(m.joints.begin(), m.joints.end(), [&](auto& j) { return j.get() == rec; });
  m.deadJoints.push_back(std::move(*it));
  m.joints.erase(it);
}

// Added at the end, so settings already in force stay in force.
void PhysicsWorld::AddSettings(PhysicsSettings& s) { impl_->settings.push_back(&s); }

void PhysicsWorld::RemoveSettings(PhysicsSettings& s) {
  auto& v = impl_->settings;
  v.erase(std::remove(v.begin(), v.end(), &s), v.end());
}

// ---------------------------------------------------------------- queries

namespace {

// A ray callback that passes over triggers and masked layers and also remembers which child was
// hit. For a compound the layer tested is the body's, not the child's.
struct ClosestSolid : btCollisionWorld::ClosestRayResultCallback {
  ClosestSolid(const btVector3& from, const btVector3& to, uint32_t mask)
      : ClosestRayResultCallback(from, to), layerMask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return tag && !tag->trigger && ((layerMask >> tag->layer) & 1u);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound, Bullet passes the child's number in the triangle field. Without shape
    // information -1 remains, which ResolveCollider can still settle for a body with one solid.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  uint32_t layerMask;
  int childIndex = -1;
};

// Gathers the deepest point against each other solid that the filter lets through.
struct DeepestPoints : btCollisionWorld::ContactResultCallback {
  DeepestPoints(const btCollisionObject* self, const BodyRecord* ownBody, uint32_t mask)
      : self_(self), ownBody_(ownBody), mask_(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const ObjectTag* tag = TagOf(object);
    // Other solids of the same body are left out, since they overlap by design and never collide.
    return object != self_ && tag && !tag->trigger && ((mask_ >> tag->layer) & 1u) &&
           (!ownBody_ || tag->body != ownBody_);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may report the pair in either order, so the other side and its index are picked by
    // comparison.
    const bool selfFirst = w0->getCollisionObject() == self_;
    const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
    ColliderRecord* c = ResolveCollider(TagOf(other->getCollisionObject()), selfFirst ? index1 : index0);
    if (!c || c->removed) return 0;
    // Distance is negative for overlapping shapes: -0.03 becomes a depth of 0.03. Several points
    // against one collider are merged into its deepest.
    float depth = -cp.getDistance();
    auto it = std::find_if(found.begin(), found.end(), [&](const Overlap& o) { return o.collider == c->collider; });
    if (it == found.end()) found.push_back({c->collider, depth});
    else it->depth = std::max(it->depth, depth);
    return 0;
  }
  std::vector<Overlap> found;

 private:
  const btCollisionObject* self_;
  const BodyRecord* ownBody_;
  uint32_t mask_;
};

}  // namespace

std::vector<Overlap> PhysicsWorld::Overlaps(const Collider& collider, uint32_t layerMask, float minDepth) const {
  const ColliderRecord* r = collider.record_;
  // A collider that has not been through a step yet has no shape, so it overlaps nothing.
  if (!r || r->removed || !r->shape) return {};
  btCollisionObject probe;
  const btCollisionObject* self = r->object.get();
  // A compound child has no collision object of its own, so a temporary one takes its shape and is
  // placed at the body's pose times the child's offset.
  if (!self) {
    if (!r->body || !r->body->rb) return {};
    probe.setCollisionShape(r->shape.get());
    probe.setWorldTransform(r->body->rb->getWorldTransform() * r->localToBody);
    self = &probe;
  }
  DeepestPoints points(self, r->body, layerMask);
  impl_->world.contactTest(const_cast<btCollisionObject*>(self), points);
  std::vector<Overlap> deep;
  for (const Overlap& o : points.found)
    if (o.depth > minDepth) deep.push_back(o);
  return deep;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit) const {
  const Vector3 dir = direction.Normalized();
  // Written as a negation so that a NaN distance is refused too. On false, `hit` is left as it
  // was.
  if (dir.SqrLength() == 0 || !(maxDistance > 0)) return false;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * maxDistance);
  ClosestSolid result(from, to, layerMask);
  impl_->world.rayTest(from, to, result);
  if (!result.hasHit()) return false;
  const ObjectTag* tag = TagOf(result.m_collisionObject);
  // An object with its own collider needs no child index; for a mesh that field would hold a
  // triangle's number.
  ColliderRecord* c = ResolveCollider(tag, tag && tag->collider ? -1 : result.childIndex);
  hit.point = FromBt(result.m_hitPointWorld);
  hit.normal = FromBt(result.m_hitNormalWorld).Normalized();
  // The fraction runs from 0 to 1 along the ray: 0.25 of a maximum of 40 is a distance of 10.
  hit.distance = result.m_closestHitFraction * maxDistance;
  // A hit counts even if its collider cannot be told, so callers must expect null in collider and
  // object; body is null for scenery without one.
  hit.collider = c ? c->collider : nullptr;
  hit.object = c ? &c->collider->Object() : nullptr;
  hit.body = tag && tag->body ? tag->body->body : nullptr;
  return true;
}

// The static calls work on the active scene. Without a scene or a physics world there are no
// overlaps.
std::vector<Overlap> Physics::Overlaps(const Collider& collider, uint32_t layerMask, float minDepth) {
  Scene* s = Scene::Active();
  PhysicsWorld* w = s ? PhysicsWorld::Of(*s) : nullptr;
  return w ? w->Overlaps(collider, layerMask, minDepth) : std::vector<Overlap>{};
}

Vector3 Physics::Gravity() {
  Scene* s = Scene::Active();
  PhysicsWorld* w = s ? PhysicsWorld::Of(*s) : nullptr;
  // The same default that a world without settings uses, so callers get a usable value in either
  // case.
  return w ? w->Gravity() : kDefaultGravity;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  Scene* s = Scene::Active();
  PhysicsWorld* w = s ? PhysicsWorld::Of(*s) : nullptr;
  // Without a world the result is false and `hit` stays untouched.
  return w && w->Raycast(origin, direction, maxDistance, layerMask, hit);
}

}  // namespace snake
