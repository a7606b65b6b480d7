// Builds scene objects from content JSON: the scene file, templates with overrides and nesting,
// component fields through their declarations, and paths resolved once the whole tree exists.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/content/content.h"
#include "platform/content/json_reader.h"
#include "platform/content/json_values.h"

namespace snake {
namespace {

using content_detail::Json;
namespace fs = std::filesystem;

// Bounds on what content can build, so that no file or set of files can exhaust the stack of the
// loader or of the scene's own walks over the hierarchy.
constexpr size_t kMaxTemplateNesting = 32;
// BuildChildren counts nested "children" lists against this, so the 128th level passes and the
// 129th fails.
constexpr size_t kMaxObjectDepth = 128;
constexpr float kMaxCoordinate = 1e5f;
constexpr float kMinScale = 1e-4f, kMaxScale = 1e4f;

// Prints at most six significant digits and drops trailing zeros, so kMaxCoordinate reads 100000
// and kMinScale reads 0.0001 in messages.
std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Lives on the heap behind a unique_ptr because TemplateRef values keep a bare pointer to it, and
// that pointer must survive changes to the map.
struct TemplateAsset {
  std::string name;
  std::string file;  // as shown in messages, relative to the content root
  Json json;
};

struct ContentState {
  std::string root = "content";
  std::map<std::string, std::unique_ptr<TemplateAsset>> templates;
  std::vector<std::unique_ptr<TemplateAsset>> forgotten;  // still referenced by a live scene
};

ContentState& State() {
  static ContentState s;
  return s;
}

// Each error takes the form file, JSON path, problem. An empty path means the top of the file and
// prints as "/".
[[noreturn]] void Fail(const std::string& file, const std::string& jsonPath, const std::string& problem) {
  throw ContentError(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + problem);
}

Json ParseFile(const std::string& relative) {
  fs::path full = fs::path(State().root) / relative;
  std::error_code ec;
  // Opening a folder as a stream succeeds on some platforms and would then read as empty text, so
  // it is refused by name first. If the check itself fails, the open below reports the problem.
  if (fs::is_directory(full, ec)) Fail(relative, "", full.string() + " is a folder, not a file");
  std::ifstream in(full, std::ios::binary);
  if (!in) Fail(relative, "", "cannot open " + full.string());
  std::stringstream text;
  text << in.rdbuf();
  return content_detail::ReadContentJson(text.str(), relative);
}

// fromFile and fromPath name the place that asked for the template, and take the blame for a bad
// or missing name. Errors inside the template's own text name the template's file. The returned
// reference lasts until ClearCache, or until ReleaseForgotten if the asset was moved there by
// ForgetCached.
const TemplateAsset& LoadTemplateAsset(const std::string& name, const std::string& fromFile,
                                       const std::string& fromPath) {
  auto& cache = State().templates;
  // Only names that passed the checks below get into the cache, so a hit needs no second check.
  if (auto it = cache.find(name); it != cache.end()) return *it->second;
  // Subfolders are allowed: "food/apple" becomes "templates/food/apple.json". Two dots in a row
  // are refused anywhere in the name, even inside a word.
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
    Fail(fromFile, fromPath, "bad template name '" + name + "'");
  std::string file = "templates/" + name + ".json";
  if (!fs::exists(fs::path(State().root) / file))
    Fail(fromFile, fromPath, "template '" + name + "' not found (" + file + ")");
  auto asset = std::make_unique<TemplateAsset>();
  asset->name = name;
  asset->file = file;
  asset->json = ParseFile(file);
  if (!asset->json.is_object()) Fail(file, "", "a template is one object");
  // Stored only after parsing and the object check succeed, so a broken file leaves nothing behind
  // and is read again on the next request.
  return *cache.emplace(name, std::move(asset)).first->second;
}

std::string Child(const std::string& path, const std::string& key) { return path + "/" + key; }
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// One build: a scene load, a spawn or a clone.
class Builder {
 public:
  explicit Builder(Scene& scene) : scene_(scene) {}

  // Recurses through BuildChildren for plain nodes and through BuildTemplateInstance for nodes
  // with "template". The object exists before its components and children because both attach to
  // it. No component is created in full here; that waits for CreateFromContent.
  SceneObject& BuildNode(const Json& node, const std::string& file, const std::string& path, Transform* parent) {
    if (!node.is_object()) Fail(file, path, "expected an object");
    if (node.contains("template")) return BuildTemplateInstance(node, file, path, parent);
    CheckKeys(node, file, path, {"name", "layer", "active", "position", "rotation", "scale", "components", "children"});
    SceneObject& obj = scene_.CreateObject(ReadString(node, "name", "Object", file, path), parent);
    ApplyObjectFields(obj, node, file, path);
    if (node.contains("components")) AddComponents(obj, node["components"], file, Child(path, "components"));
    if (node.contains("children")) BuildChildren(obj, node["children"], file, Child(path, "children"));
    return obj;
  }

  // Resolves every path collected while building; objects must all exist by now.
  void ResolveReferences() {
    // Entries resolve in the order they were collected. When a "set" gives a new path to a single
    // reference field, its entry comes after the template's own and so is the last one written.
    for (const auto& r : pending_) {
      // A path has three forms: "/A/B" searches from the scene, "~/Head" searches for "Head" from
      // instanceRoot, and anything else searches from the object that holds the component.
      SceneObject* target = r.path.size() && r.path[0] == '/' ? scene_.Find(r.path)
                            : r.path.rfind("~/", 0) == 0 ? (r.instanceRoot ? r.instanceRoot->Find(r.path.substr(2)) : nullptr)
                                                         : r.holder->Find(r.path);
      if (!target) Fail(r.file, r.jsonPath, "no object at path '" + r.path + "'");
      auto* ref = static_cast<RefBase*>(r.address);
      // References store a slot and a generation, not a pointer. An object reference takes them
      // from the object itself, a component reference from the component found on it.
      if (r.kind == FieldKind::ObjectRef) {
        ref->slot = target->SlotIndex();
        ref->generation = target->SlotGeneration();
        continue;
      }
      Component* c = r.info->findComponent(*target);
      if (!c) Fail(r.file, r.jsonPath, "object '" + target->Path() + "' has no " + r.info->referencedType);
      ref->slot = c->SlotIndex();
      ref->generation = c->SlotGeneration();
    }
    pending_.clear();
  }

 private:
  // A reference whose target may not be built yet. The address points into a component, so that
  // component must stay in place until ResolveReferences runs. The kind is kept apart from info
  // because for a list info->kind is List, while this holds the kind of the element.
  struct PendingRef {
    void* address;
    const FieldInfo* info;
    FieldKind kind;
    std::string path;
    SceneObject* holder;
    SceneObject* instanceRoot;
    std::string file, jsonPath;
  };

  SceneObject& BuildTemplateInstance(const Json& node, const std::string& file, const std::string& path,
                                     Transform* parent) {
    CheckKeys(node, file, path,
              {"template", "name", "layer", "active", "position", "rotation", "scale", "set", "components", "children"});
    // The key check above has already passed, so what remains is the type of the value. "set" is
    // accepted only on nodes like this one, as a plain object has nothing to override.
    if (!node["template"].is_string()) Fail(file, Child(path, "template"), "expected a template name");
    std::string name = node["template"].get<std::string>();
    const TemplateAsset& asset = LoadTemplateAsset(name, file, Child(path, "template"));
    // stack_ holds the templates now being built, outermost first. If a contains b and b contains
    // a, the stack is a, b when a comes up again, and the build stops with the name that closes
    // the loop.
    for (const auto& open : stack_)
      if (open == name) Fail(file, Child(path, "template"), "templates form a cycle through '" + name + "'");
    if (stack_.size() >= kMaxTemplateNesting)
      Fail(file, Child(path, "template"),
           "templates nested deeper than " + std::to_string(kMaxTemplateNesting) + " inside one another");
    stack_.push_back(name);
    SceneObject* savedRoot = instanceRoot_;
    // The template's text is built with its own file name and an empty path, so errors in it point
    // to the template and not to the node that uses it.
    SceneObject& obj = BuildNode(asset.json, asset.file, "", parent);
    instanceRoot_ = savedRoot;
    // Popped before the node's own children are built. They belong to the file that uses the
    // template, so an instance of a template may be given a child made from the same template
    // without counting as a cycle.
    stack_.pop_back();
    // The node's values go on after the template's and replace them key by key. A key the node
    // leaves out keeps the template's value.
    ApplyObjectFields(obj, node, file, path);
    if (node.contains("name")) obj.SetName(ReadString(node, "name", obj.Name(), file, path));
    // Components and children given here are added to those of the template; they do not replace
    // them.
    if (node.contains("components")) AddComponents(obj, node["components"], file, Child(path, "components"));
    if (node.contains("children")) BuildChildren(obj, node["children"], file, Child(path, "children"));
    // Overrides run last so that they can also reach the components and children just added by
    // this node.
    if (node.contains("set")) ApplyOverrides(obj, node["set"], file, Child(path, "set"));
    return obj;
  }

  void BuildChildren(SceneObject& obj, const Json& list, const std::string& file, const std::string& path) {
    if (!list.is_array()) Fail(file, path, "expected an array of objects");
    // One counter serves the whole build, so levels inside templates add to the levels around
    // them. It counts "children" lists, and the object at the top has depth zero.
    if (++objectDepth_ > kMaxObjectDepth)
      Fail(file, path, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels, templates included");
    for (size_t i = 0; i < list.size(); ++i) BuildNode(list[i], file, Child(path, i), &obj.GetTransform());
    --objectDepth_;
  }

  // An unknown key is an error, so a misspelt "positon" is reported at its own path and not
  // silently ignored.
  void CheckKeys(const Json& node, const std::string& file, const std::string& path,
                 std::initializer_list<const char*> allowed) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) Fail(file, Child(path, it.key()), "unknown key '" + it.key() + "'");
    }
  }

  // A missing key gives the fallback, but a key with a value of the wrong type is an error.
  std::string ReadString(const Json& node, const char* key, const std::string& fallback, const std::string& file,
                         const std::string& path) {
    if (!node.contains(key)) return fallback;
    if (!node[key].is_string()) Fail(file, Child(path, key), "expected a string");
    return node[key].get<std::string>();
  }

  // The key must be present: indexing a const JSON object with a missing key is undefined in this
  // library, so callers test with contains first.
  Vector3 ReadVector(const Json& node, const char* key, const std::string& file, const std::string& path) {
    Vector3 v;
    std::string e = content_detail::ReadPlainValue(FieldKind::Vector3, false, node[key], &v);
    if (!e.empty()) Fail(file, Child(path, key), e);
    return v;
  }

  // A position or a rotation in degrees: far beyond anything a course needs, the physics and the
  // camera lose their precision, so content stays within kMaxCoordinate.
  Vector3 ReadPlace(const Json& node, const char* key, const std::string& file, const std::string& path) {
    Vector3 v = ReadVector(node, key, file, path);
    for (float c : {v.x, v.y, v.z})
      if (std::fabs(c) > kMaxCoordinate)
        Fail(file, Child(path, key), "each number must lie within ±" + Number(kMaxCoordinate) + ", found " + Number(c));
    return v;
  }

  // A zero scale flattens the object and its colliders to nothing; a huge or tiny one breaks the
  // physics the same way.
  Vector3 ReadScale(const Json& node, const std::string& file, const std::string& path) {
    Vector3 v = ReadVector(node, "scale", file, path);
    // Sign does not count, so -1 passes as a mirrored axis while 0 and 0.00005 fail. The test is
    // written as "not in range" so that NaN fails too.
    for (float c : {v.x, v.y, v.z})
      if (!(std::fabs(c) >= kMinScale && std::fabs(c) <= kMaxScale))
        Fail(file, Child(path, "scale"), "each scale must have a size from " + Number(kMinScale) + " to " +
                                             Number(kMaxScale) + ", found " + Number(c));
    return v;
  }

  void ApplyObjectFields(SceneObject& obj, const Json& node, const std::string& file, const std::string& path) {
    // The first object to get here after BeginInstance becomes the start for "~/" paths. Objects
    // below it find the field already set and leave it alone.
    if (!instanceRoot_) instanceRoot_ = &obj;
    if (node.contains("layer")) {
      const Json& l = node["layer"];
      // The number must be an integer in the JSON, so 3.0 is refused although its value is in
      // range.
      if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31)
        Fail(file, Child(path, "layer"), "expected a layer number from 0 to 31");
      obj.SetLayer(l.get<int>());
    }
    Transform& t = obj.GetTransform();
    if (node.contains("position")) t.SetLocalPosition(ReadPlace(node, "position", file, path));
    if (node.contains("rotation")) t.SetLocalEulerAngles(ReadPlace(node, "rotation", file, path));
    if (node.contains("scale")) t.SetLocalScale(ReadScale(node, file, path));
    if (node.contains("active")) {
      if (!node["active"].is_boolean()) Fail(file, Child(path, "active"), "expected true or false");
      obj.Activate(node["active"].get<bool>());
    }
  }

  void AddComponents(SceneObject& obj, const Json& list, const std::string& file, const std::string& path) {
    if (!list.is_array()) Fail(file, path, "expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& c = list[i];
      std::string cpath = Child(path, i);
      // A component whose own field is called "type" names its type with "component" instead.
      const char* typeKey = c.is_object() && c.contains("component") ? "component" : "type";
      // The object test comes first because a key can be looked up only in an object. With
      // "component" present, a "type" key is passed on to SetField like any other field.
      if (!c.is_object() || !c.contains(typeKey)) Fail(file, cpath, "a component needs a \"type\"");
      if (!c[typeKey].is_string())
        Fail(file, Child(cpath, typeKey),
             "expected the component's type name; a component with a field called \"type\" names its "
             "type with \"component\" instead");
      std::string typeName = c[typeKey].get<std::string>();
      const ComponentType* type = ComponentRegistry::Find(typeName);
      if (!type) Fail(file, Child(cpath, typeKey), "unknown component type '" + typeName + "'");
      // Creation is held back because the fields are not filled yet and references cannot be
      // resolved until the whole tree exists. CreateFromContent runs it later.
      Component& comp = obj.AddComponent(type->create(), /*runCreate=*/false);
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == typeKey) continue;
        // This key is taken for the component's own switch and never reaches SetField.
        if (it.key() == "enabled") {
          if (!it->is_boolean()) Fail(file, Child(cpath, "enabled"), "expected true or false");
          comp.SetEnabled(it->get<bool>());
          continue;
        }
        SetField(comp, *type, it.key(), *it, file, Child(cpath, it.key()));
      }
    }
  }

  // Shared by component lists and "set" overrides, so both follow the same rules for names, lists
  // and limits. A static field is reported as unknown because content fills only the fields of one
  // component.
  void SetField(Component& comp, const ComponentType& type, const std::string& name, const Json& value,
                const std::string& file, const std::string& path) {
    const FieldInfo* info = type.FindField(name);
    if (!info || info->isStatic) Fail(file, path, "unknown field '" + name + "' of " + type.name);
    void* address = info->address(&comp);
    if (info->kind == FieldKind::List) {
      if (!value.is_array()) Fail(file, path, std::string("expected an array of ") + content_detail::KindName(info->elementKind));
      if (value.size() < info->minimumCount)
        Fail(file, path, "expected at least " + std::to_string(info->minimumCount) +
                             (info->minimumCount == 1 ? " entry" : " entries") + ", found " + std::to_string(value.size()));
      // The list gets its full size before any element is read, because SetValue may store an
      // element's address in pending_ and growing the list later could move it.
      info->listResize(address, value.size());
      for (size_t i = 0; i < value.size(); ++i)
        SetValue(comp, *info, info->elementKind, value[i], info->listElement(address, i), file, Child(path, i));
      return;
    }
    SetValue(comp, *info, info->kind, value, address, file, path);
  }

  // Writes one value or one list element by one of three routes: references are queued for
  // ResolveReferences, template fields get a loaded asset, and plain values are read straight into
  // the field.
  void SetValue(Component& comp, const FieldInfo& info, FieldKind kind, const Json& value, void* address,
                const std::string& file, const std::string& path) {
    if (content_detail::IsReferenceKind(kind)) {
      static_cast<RefBase*>(address)->Reset();
      if (value.is_null()) return;
      if (!value.is_string() || value.get<std::string>().empty()) Fail(file, path, "expected an object path");
      // Both starting points are recorded now, as instanceRoot_ will have moved on to another
      // object by the time a scene with several roots is resolved.
      pending_.push_back({address, &info, kind, value.get<std::string>(), &comp.Object(), instanceRoot_, file, path});
      return;
    }
    if (content_detail::IsTemplateKind(kind)) {
      auto* t = static_cast<TemplateRef*>(address);
      // A field with a shape needs a template that fits it, so null is refused there. Without a
      // shape, null empties the field.
      if (value.is_null() && info.shape) Fail(file, path, "expected " + info.shape->what + ", found null");
      if (value.is_null()) {
        *t = {};
        return;
      }
      // Exactly one key is allowed, so a template field cannot carry a name, a pose or overrides
      // of its own.
      if (!value.is_object() || !value.contains("template") || !value["template"].is_string() || value.size() != 1)
        Fail(file, path, "expected {\"template\": name}");
      std::string name = value["template"].get<std::string>();
      // The template is loaded but not built. A missing one is therefore reported while the
      // content loads and not at the first spawn, and a template may refer to itself in a field
      // without forming a cycle.
      const TemplateAsset& asset = LoadTemplateAsset(name, file, path);
      if (info.shape) CheckShape(asset, *info.shape, file, path);
      *t = {name, &asset};
      return;
    }
    std::string e = content_detail::ReadPlainValue(kind, info.isEnum, value, address);
    // Limits are checked on the value as stored, after conversion to the field's type. A value
    // outside them has already been written, but Fail then abandons the build.
    if (e.empty()) e = OutsideLimits(info, kind, address);
    if (!e.empty()) Fail(file, path, e);
  }

  // Returns an error text, or an empty one when the value fits. Choices apply to strings and
  // limits to int, float and double. For a list the caller passes the element's kind, so each
  // entry is checked.
  static std::string OutsideLimits(const FieldInfo& info, FieldKind kind, const void* address) {
    if (kind == FieldKind::String && info.choices) {
      const auto& text = *static_cast<const std::string*>(address);
      const std::vector<std::string> choices = info.choices();
      if (std::find(choices.begin(), choices.end(), text) != choices.end()) return {};
      std::string known;
      // An empty string among the choices is shown as a pair of quotes so that it can be seen in
      // the message.
      for (const auto& c : choices) known += (known.empty() ? "" : ", ") + (c.empty() ? "\"\"" : c);
      return "expected one of " + known + ", found \"" + text + "\"";
    }
    if (!info.minimum && !info.maximum) return {};
    double v = 0;
    if (kind == FieldKind::Int) v = *static_cast<const int*>(address);
    else if (kind == FieldKind::Float) v = *static_cast<const float*>(address);
    else if (kind == FieldKind::Double) v = *static_cast<const double*>(address);
    else return {};
    // With a minimum of 0, the value 0 passes unless minimumExcluded is set. The maximum itself is
    // always allowed.
    const bool low = info.minimum && (info.minimumExcluded ? v <= *info.minimum : v < *info.minimum);
    const bool high = info.maximum && v > *info.maximum;
    if (!low && !high) return {};
    std::string range = info.maximum ? "from " + Number(*info.minimum) + " to " + Number(*info.maximum)
                        : info.minimumExcluded ? "above " + Number(*info.minimum)
                                               : Number(*info.minimum) + " or more";
    return "expected a number " + range + ", found " + Number(v);
  }

  // Whether a template holds what the field needs: a component on its root and named children.
  void CheckShape(const TemplateAsset& asset, const TemplateShape& shape, const std::string& file,
                  const std::string& path) {
    // Works on the JSON alone, so a template can be checked without building any objects. The
    // first thing found missing is the one reported.
    std::vector<std::string> components, children;
    CollectRoot(asset.json, components, children, 0);
    auto has = [](const std::vector<std::string>& list, const std::string& name) {
      return std::find(list.begin(), list.end(), name) != list.end();
    };
    const std::string head = "template '" + asset.name + "' is not " + shape.what + ": ";
    if (!shape.rootComponent.empty() && !has(components, shape.rootComponent))
      Fail(file, path, head + "its root has no " + shape.rootComponent);
    for (const auto& child : shape.children)
      if (!has(children, child)) Fail(file, path, head + "its root has no child '" + child + "'");
  }

  // The components and child names of a template's root, through the templates it is made from.
  void CollectRoot(const Json& node, std::vector<std::string>& components, std::vector<std::string>& children,
                   size_t depth) {
    // The depth limit also ends the walk when templates refer to each other in a circle.
    if (!node.is_object() || depth > kMaxTemplateNesting) return;
    if (node.contains("components") && node["components"].is_array())
      for (const auto& c : node["components"]) {
        const char* typeKey = c.is_object() && c.contains("component") ? "component" : "type";
        if (c.is_object() && c.contains(typeKey) && c[typeKey].is_string()) components.push_back(c[typeKey].get<std::string>());
      }
    // Only direct children of the root count; grandchildren are not collected.
    if (node.contains("children") && node["children"].is_array())
      for (const auto& child : node["children"]) children.push_back(NodeName(child, depth));
    // A template made from another has the parts of both. If the outer one lists Food and the
    // inner one lists Mover, both names end up in components.
    if (const Json* inner = InnerTemplate(node)) CollectRoot(*inner, components, children, depth + 1);
  }

  std::string NodeName(const Json& node, size_t depth) {
    if (node.is_object() && node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    const Json* inner = depth <= kMaxTemplateNesting ? InnerTemplate(node) : nullptr;
    // Must match the default name in BuildNode, or a shape check would look for a child under a
    // name the built object does not have.
    return inner ? NodeName(*inner, depth + 1) : "Object";
  }

  // The template an instance node copies; nullptr for a plain object (or a broken name, which
  // the build itself reports).
  static const Json* InnerTemplate(const Json& node) {
    if (!node.is_object() || !node.contains("template") || !node["template"].is_string()) return nullptr;
    try {
      // The place is left empty because an error here is swallowed below. The returned pointer
      // leads into the cached asset, not to a copy.
      return &LoadTemplateAsset(node["template"].get<std::string>(), "", "").json;
    } catch (const ContentError&) {
      return nullptr;
    }
  }

  // "set": { "Food.value": 3, "Holder/Label:Text.text": "x" }
  void ApplyOverrides(SceneObject& obj, const Json& set, const std::string& file, const std::string& path) {
    if (!set.is_object()) Fail(file, path, "expected an object of \"Type.field\": value");
    // The JSON library keeps object keys sorted, so overrides apply in key order and not in the
    // order of the file.
    for (auto it = set.begin(); it != set.end(); ++it) {
      std::string key = it.key();
      std::string jpath = Child(path, key);
      SceneObject* target = &obj;
      // "Holder/Label:Text.text" splits at the first colon into the path "Holder/Label" and
      // "Text.text", then at the first dot into type "Text" and field "text". Without a colon the
      // target is the instance's root.
      if (auto colon = key.find(':'); colon != std::string::npos) {
        target = obj.Find(key.substr(0, colon));
        if (!target) Fail(file, jpath, "no object '" + key.substr(0, colon) + "' in the template");
        key = key.substr(colon + 1);
      }
      auto dot = key.find('.');
      if (dot == std::string::npos) Fail(file, jpath, "expected \"Type.field\"");
      std::string typeName = key.substr(0, dot), field = key.substr(dot + 1);
      Component* comp = nullptr;
      // Takes the first live component of that type, so a second one of the same type on the
      // object cannot be reached by an override.
      for (const auto& c : target->Components())
        if (c->IsAlive() && typeName == c->TypeName()) { comp = c.get(); break; }
      if (!comp) Fail(file, jpath, "the template has no " + typeName + " on '" + target->Name() + "'");
      SetField(*comp, *ComponentRegistry::Find(typeName), field, *it, file, jpath);
    }
  }

  Scene& scene_;
  std::vector<PendingRef> pending_;
  std::vector<std::string> stack_;
  size_t objectDepth_ = 0;
  SceneObject* instanceRoot_ = nullptr;

 public:
  // Call before each top-level BuildNode. Otherwise "~/" paths in the second root of a scene would
  // start from the first root.
  void BeginInstance() { instanceRoot_ = nullptr; }
};

// A component that cannot come into being with what the content gave it (an unreadable material
// file, a texture) says why in its own words; the message still names the content file that
// asked for it and the object.
void CreateFromContent(Scene& scene, SceneObject& root, const std::string& file) {
  try {
    scene.CreateComponents(root);
  } catch (const ContentError&) {
    // Passed on unchanged, since such an error already carries its own message and would otherwise
    // be wrapped a second time.
    throw;
  } catch (const std::exception& e) {
    Fail(file, "", "creating " + root.Path() + ": " + e.what());
  }
}

SceneObject& BuildAndCreate(Scene& scene, const Json& node, const std::string& file, Vector3* position,
                            Quaternion* rotation, Transform* parent) {
  Builder b(scene);
  b.BeginInstance();
  SceneObject& obj = b.BuildNode(node, file, "", parent);
  // The caller's pose is set after the tree is built, so it replaces the one from the JSON. A null
  // pointer keeps what the JSON gave.
  if (position) obj.GetTransform().SetPosition(*position);
  if (rotation) obj.GetTransform().SetRotation(*rotation);
  // References must be filled before components are created, so that creation code can already use
  // them.
  b.ResolveReferences();
  CreateFromContent(scene, obj, file);
  return obj;
}

}  // namespace

void Content::SetRoot(const std::string& dir) {
  // Cached templates are keyed by name without the root, so after a change of root the same name
  // could return a file from the old one.
  if (dir != State().root) ClearCache();
  State().root = dir;
}

const std::string& Content::Root() { return State().root; }

void Content::ClearCache() { State().templates.clear(); }

void Content::ForgetCached() {
  // Moving the unique_ptr leaves each asset at its address, so TemplateRefs in a live scene still
  // work while new requests read the files again. Call ReleaseForgotten only once no such
  // references are in use.
  for (auto& [name, asset] : State().templates) State().forgotten.push_back(std::move(asset));
  State().templates.clear();
}

void Content::ReleaseForgotten() { State().forgotten.clear(); }

void Content::LoadScene(Scene& scene, const std::string& file) {
  Json doc = ParseFile(file);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    Fail(file, "", "a scene is {\"objects\": [ ... ]}");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") Fail(file, "/" + it.key(), "unknown key '" + it.key() + "'");
  Builder b(scene);
  std::vector<SceneObject*> roots;
  const Json& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    b.BeginInstance();
    roots.push_back(&b.BuildNode(objects[i], file, "/objects/" + std::to_string(i), nullptr));
  }
  // Resolved once after all roots are built, so an object may refer to one listed later in the
  // file. Creation then starts only when every reference in the scene is set.
  b.ResolveReferences();
  for (SceneObject* r : roots) CreateFromContent(scene, *r, file);
}

TemplateRef Content::Template(const std::string& name) {
  const TemplateAsset& asset = LoadTemplateAsset(name, "(code)", "");
  return {name, &asset};
}

namespace {
// The pose at the top of a template, following nested templates down to the first that sets it.
Vector3 TemplateVector(const TemplateRef& templ, const char* key) {
  if (!templ.IsSet()) return {};
  const auto* asset = static_cast<const TemplateAsset*>(templ.asset);
  // The loop is bounded so that a circle of templates ends with the default vector. If a only
  // names b and b has position 1, 2, 3, the second pass returns 1, 2, 3.
  for (size_t depth = 0; depth <= kMaxTemplateNesting; ++depth) {
    const Json& node = asset->json;
    if (node.contains(key)) {
      Vector3 v;
      std::string e = content_detail::ReadPlainValue(FieldKind::Vector3, false, node[key], &v);
      if (!e.empty()) Fail(asset->file, std::string("/") + key, e);
      return v;
    }
    if (!node.contains("template") || !node["template"].is_string()) break;
    asset = &LoadTemplateAsset(node["template"].get<std::string>(), asset->file, "/template");
  }
  return {};
}
}  // namespace

Vector3 Content::TemplatePosition(const TemplateRef& templ) { return TemplateVector(templ, "position"); }
Quaternion Content::TemplateRotation(const TemplateRef& templ) {
  return Quaternion::Euler(TemplateVector(templ, "rotation"));
}

SceneObject& Spawn(const TemplateRef& templ, Vector3 position, Quaternion rotation, Transform* parent) {
  Scene* scene = Scene::Active();
  if (!templ.IsSet() || !scene) throw ContentError("(code): spawn of an unset template '" + templ.name + "'");
  const auto* asset = static_cast<const TemplateAsset*>(templ.asset);
  // A node with just the template's name sends a spawn through the same path as an instance in a
  // file. The name is looked up in the cache again, so after ForgetCached the spawn uses a freshly
  // read file.
  Json node = {{"template", asset->name}};
  return BuildAndCreate(*scene, node, asset->file, &position, &rotation, parent);
}

SceneObject& Spawn(const TemplateRef& templ, Transform* parent) {
  Scene* scene = Scene::Active();
  if (!templ.IsSet() || !scene) throw ContentError("(code): spawn of an unset template '" + templ.name + "'");
  const auto* asset = static_cast<const TemplateAsset*>(templ.asset);
  Json node = {{"template", asset->name}};
  // Without a pose from the caller, the template's own position and rotation stay.
  return BuildAndCreate(*scene, node, asset->file, nullptr, nullptr, parent);
}

namespace content_detail {
Json SerializeObject(const SceneObject& obj, const SceneObject& cloneRoot);
}

SceneObject& Clone(SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  // A clone is the original written out as JSON and built again by the loader, so it passes the
  // same checks as content. It goes into the original's scene, not the active one.
  Json node = content_detail::SerializeObject(original, original);
  return BuildAndCreate(original.GetScene(), node, "(clone of " + original.Path() + ")", &position, &rotation, parent);
}

}  // namespace snake
