// Writes live objects back out through the same field declarations that load them: the scene dump
// of the headless runner, and the node a clone is built from.
#include <functional>

#include "platform/content/content.h"
#include "platform/content/json_values.h"

namespace snake {
namespace content_detail {
namespace {

// Takes x, y and z as given, so the caller decides whether they are local or world values.
Json Vec(Vector3 v) { return Json::array({v.x, v.y, v.z}); }

// A reference inside the cloned subtree points at the copy: "~/path below the clone's root".
Json CloneReference(const FieldInfo& info, FieldKind kind, const void* address, const SceneObject& cloneRoot) {
  // The cast from Tracked below is unchecked, so `kind` must be the field's declared one. A
  // component reference is written as the path of the object that carries it.
  const auto* r = static_cast<const RefBase*>(address);
  Tracked* t = r->GetTracked();
  // An empty reference is written as null.
  if (!t) return nullptr;
  const SceneObject& target = kind == FieldKind::ObjectRef ? *static_cast<SceneObject*>(t)
                                                           : static_cast<Component*>(t)->Object();
  // The clone's root has no names below itself to list, so it gets the "." form.
  if (&target == &cloneRoot) return "~/.";
  // A target outside the subtree keeps its full scene path, so the copy refers to the same object
  // as the original.
  if (!target.GetTransform().IsChildOf(cloneRoot.GetTransform())) return target.Path();
  std::string rel;
  // Climbs from the target and puts each name in front: for Knob inside Lid inside the root, rel
  // grows from "/Knob" to "/Lid/Knob", giving "~/Lid/Knob". The loop relies on the check above,
  // which guarantees that the climb meets cloneRoot.
  for (const SceneObject* o = &target; o != &cloneRoot; o = o->Parent()) rel = "/" + o->Name() + rel;
  return "~" + rel;
}

// `kind` is passed beside `info` because a list and its elements share one FieldInfo. Lists are
// walked here rather than handed to WriteValue, which would write the references inside them as
// scene paths to the originals.
Json CloneValue(const FieldInfo& info, FieldKind kind, void* address, const SceneObject& cloneRoot) {
  if (IsReferenceKind(kind)) return CloneReference(info, kind, address, cloneRoot);
  if (kind == FieldKind::List) {
    Json a = Json::array();
    size_t n = info.listSize(address);
    for (size_t i = 0; i < n; ++i) a.push_back(CloneValue(info, info.elementKind, info.listElement(address, i), cloneRoot));
    return a;
  }
  return WriteValue(kind, info, address);
}

}  // namespace

// Recurses with `obj` moving down while `cloneRoot` stays the same, so references at any depth are
// written relative to one root.
Json SerializeObject(const SceneObject& obj, const SceneObject& cloneRoot) {
  const Transform& t = obj.GetTransform();
  // The pose is local because the children are nested in their parent's node. DumpScene writes
  // world values instead.
  Json node = {{"name", obj.Name()},
               {"layer", obj.Layer()},
               {"active", obj.ActiveSelf()},
               {"position", Vec(t.LocalPosition())},
               {"rotation", Vec(t.LocalEulerAngles())},
               {"scale", Vec(t.LocalScale())}};
  Json comps = Json::array();
  for (const auto& c : obj.Components()) {
    if (!c->IsAlive()) continue;
    const ComponentType* type = ComponentRegistry::Find(c->TypeName());
    if (!type) continue;  // built in code only; nothing to copy it from
    Json jc = {{"type", type->name}, {"enabled", c->Enabled()}};
    // Statics belong to the class rather than to this object, so they are left out of the node.
    for (const auto& f : type->fields)
      if (!f.isStatic) jc[f.name] = CloneValue(f, f.kind, f.address(c.get()), cloneRoot);
    comps.push_back(std::move(jc));
  }
  node["components"] = std::move(comps);
  Json children = Json::array();
  for (const Transform* child : t.Children())
    if (!child->Object().IsDestroyed()) children.push_back(SerializeObject(child->Object(), cloneRoot));
  node["children"] = std::move(children);
  return node;
}

}  // namespace content_detail

std::string DumpScene(const Scene& scene, int64_t frame) {
  using content_detail::Json;
  Json statics = Json::object();
  // A static's address function ignores the component, so null will do here; a type without
  // statics gets no entry.
  for (const auto& type : ComponentRegistry::All()) {
    Json fields = Json::object();
    for (const auto& f : type->fields)
      if (f.isStatic) fields[f.name] = content_detail::WriteField(f, nullptr);
    if (!fields.empty()) statics[type->name] = std::move(fields);
  }
  Json objects = Json::array();
  // A std::function because the visitor calls itself for the children.
  std::function<void(const SceneObject&)> visit = [&](const SceneObject& obj) {
    // Returning here leaves out the whole subtree, not just this object.
    if (obj.IsDestroyed()) return;
    const Transform& t = obj.GetTransform();
    Json comps = Json::array();
    for (const auto& c : obj.Components()) {
      if (!c->IsAlive()) continue;
      Json fields = Json::object();
      // A component of an unregistered type is still listed, with empty fields, whereas
      // SerializeObject drops it.
      if (const ComponentType* type = ComponentRegistry::Find(c->TypeName()))
        for (const auto& f : type->fields)
          if (!f.isStatic) fields[f.name] = content_detail::WriteField(f, c.get());
      comps.push_back({{"type", c->TypeName()}, {"enabled", c->Enabled()}, {"fields", std::move(fields)}});
    }
    // World pose, since the list is flat and an entry can be read without its parents.
    Vector3 p = t.Position(), r = t.EulerAngles();
    objects.push_back({{"path", obj.Path()},
                       {"name", obj.Name()},
                       {"active", obj.ActiveSelf()},
                       {"layer", obj.Layer()},
                       {"position", Json::array({p.x, p.y, p.z})},
                       {"rotation", Json::array({r.x, r.y, r.z})},
                       {"components", std::move(comps)}});
    // The object is already in the list, so parents come before their children.
    for (const Transform* child : t.Children()) visit(child->Object());
  };
  for (const SceneObject* root : scene.Roots()) visit(*root);
  Json doc = {{"frame", frame}, {"statics", std::move(statics)}, {"objects", std::move(objects)}};
  return doc.dump(2);
}

}  // namespace snake
