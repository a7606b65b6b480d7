// Field declarations: each component type lists its content fields once, and the loader, the
// defaults, the dumps and the error messages all come from that list.
//
//   class Food : public Component {
//     SNAKE_COMPONENT(Food)
//    public:
//     int value = 1;
//     Ref<SceneObject> label;
//     static void DeclareFields(Fields<Food>& f) { f.Field("value", &Food::value).Field("label", &Food::label); }
//   };
//
// Defaults are the member initialisers. A field's kind follows from its C++ type: bool, int (and
// enums), float, double, std::string, Vector2, Vector3, Color, Ref<SceneObject> or Ref<AnyComponent>
// (a path in content), TemplateRef ({"template": "name"}), AssetRef (a name under content/), and
// std::vector of any of these. Static members are declared with Static(...) and appear in dumps.
//
// The same list names the operations that content may bind a button to, beside the fields:
//   f.Field("menu", &LevelController::menu).Action("NextLevel", &LevelController::NextLevel);
// An action takes nothing, a bool or an int; the button's argument supplies the value.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace snake {

// A template asset by name ("snake/segment"); the loader resolves it to the parsed template.
struct TemplateRef {
  std::string name;
  const void* asset = nullptr;  // opaque: the content library's parsed template
  bool IsSet() const { return asset != nullptr; }
};

// A named asset under content/ (a texture, material, mesh, font or sound); resolved by the module
// that uses it.
struct AssetRef {
  std::string name;
  bool IsSet() const { return !name.empty(); }
};

// What a template named by a field must hold, checked when the content is loaded: a component of
// `rootComponent` on its root object and, among the root's children, one object of each name in
// `children`. `what` names the kind of template in messages ("a level").
struct TemplateShape {
  std::string what;
  std::string rootComponent;
  std::vector<std::string> children;
};

enum class FieldKind {
  Bool, Int, Float, Double, String, Vector2, Vector3, Color, ObjectRef, ComponentRef, Template, Asset, List
};

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  FieldKind elementKind = FieldKind::Int;  // for lists
  bool isStatic = false;
  bool isEnum = false;
  // Address of the field in a component (ignored for statics).
  std::function<void*(Component*)> address;
  // Lists: size, resize and element address of the std::vector at `address`.
  std::function<size_t(void*)> listSize;
  std::function<void(void*, size_t)> listResize;
  std::function<void*(void*, size_t)> listElement;
  // Component references: the component of the referenced type on an object, or nullptr.
  std::function<Component*(SceneObject&)> findComponent;
  std::string referencedType;  // for messages
  // Bounds of a number field, or of each number of a list; a value outside them is a content error.
  std::optional<double> minimum, maximum;
  bool minimumExcluded = false;
  // Strings: the only texts the field takes, asked for at each load (registries fill up at install).
  std::function<std::vector<std::string>()> choices;
  // Lists: the fewest entries the content may give.
  size_t minimumCount = 0;
  // Template fields (or each template of a list): what the template must hold.
  std::optional<TemplateShape> shape;
};

// An operation a button can run, by name.
struct ActionInfo {
  std::string name;
  std::function<void(Component&, int argument)> run;
};

namespace fields_detail {

template <typename M> struct Traits { static constexpr bool known = false; };
template <> struct Traits<bool> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct Traits<int> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::Int; };
template <> struct Traits<float> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::Float; };
template <> struct Traits<double> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::Double; };
template <> struct Traits<std::string> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::String; };
template <> struct Traits<Vector2> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::Vector2; };
template <> struct Traits<Vector3> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::Vector3; };
template <> struct Traits<Color> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::Color; };
template <> struct Traits<TemplateRef> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::Template; };
template <> struct Traits<AssetRef> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::Asset; };
template <> struct Traits<Ref<SceneObject>> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::ObjectRef; };
template <typename C> struct Traits<Ref<C>> { static constexpr bool known = true; static constexpr FieldKind kind = FieldKind::ComponentRef; };

template <typename M>
FieldKind KindOf() {
  if constexpr (std::is_enum_v<M>) {
    static_assert(sizeof(M) == sizeof(int), "enum fields are stored as int");
    return FieldKind::Int;
  } else {
    static_assert(Traits<M>::known, "this type cannot be a content field");
    return Traits<M>::kind;
  }
}

template <typename M>
void FillKind(FieldInfo& info) {
  if constexpr (std::is_enum_v<M>) {
    info.kind = FieldKind::Int;
    info.isEnum = true;
  } else {
    info.kind = KindOf<M>();
  }
  if constexpr (!std::is_enum_v<M> && Traits<M>::known) {
    if constexpr (Traits<M>::kind == FieldKind::ComponentRef) {
      using C = std::remove_pointer_t<decltype(std::declval<M>().Get())>;
      info.findComponent = [](SceneObject& o) -> Component* { return o.GetComponent<C>(); };
      if constexpr (requires { C::kTypeName; }) info.referencedType = C::kTypeName;
      else info.referencedType = "component";
    }
  }
}

template <typename M> struct IsVector : std::false_type {};
template <typename E> struct IsVector<std::vector<E>> : std::true_type { using Element = E; };

template <typename M>
void Describe(FieldInfo& info) {
  if constexpr (IsVector<M>::value) {
    using E = typename IsVector<M>::Element;
    FillKind<E>(info);
    info.elementKind = info.kind;
    info.kind = FieldKind::List;
    info.listSize = [](void* v) { return static_cast<std::vector<E>*>(v)->size(); };
    info.listResize = [](void* v, size_t n) { static_cast<std::vector<E>*>(v)->resize(n); };
    info.listElement = [](void* v, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(v))[i]; };
  } else {
    FillKind<M>(info);
  }
}

}  // namespace fields_detail

template <typename T>
class Fields {
 public:
  Fields(std::vector<FieldInfo>& out, std::vector<ActionInfo>& actions) : out_(out), actions_(actions) {}

  template <typename M>
  Fields& Field(const std::string& name, M T::*member) {
    FieldInfo info;
    info.name = name;
    fields_detail::Describe<M>(info);
    info.address = [member](Component* c) -> void* { return &(static_cast<T*>(c)->*member); };
    out_.push_back(std::move(info));
    return *this;
  }

  // Limits on the field declared last.
  Fields& AtLeast(double minimum) { return Limit(minimum, false, std::nullopt); }
  Fields& Above(double minimum) { return Limit(minimum, true, std::nullopt); }
  Fields& Within(double minimum, double maximum) { return Limit(minimum, false, maximum); }
  Fields& OneOf(std::function<std::vector<std::string>()> choices) {
    out_.back().choices = std::move(choices);
    return *this;
  }
  Fields& NotEmpty() {
    out_.back().minimumCount = 1;
    return *this;
  }
  Fields& Holding(TemplateShape shape) {
    out_.back().shape = std::move(shape);
    return *this;
  }

  template <typename M>
  Fields& Static(const std::string& name, M* variable) {
    FieldInfo info;
    info.name = name;
    info.isStatic = true;
    fields_detail::Describe<M>(info);
    info.address = [variable](Component*) -> void* { return variable; };
    out_.push_back(std::move(info));
    return *this;
  }

  Fields& Action(const std::string& name, void (T::*op)()) {
    return AddAction(name, [op](Component& c, int) { (static_cast<T&>(c).*op)(); });
  }
  Fields& Action(const std::string& name, void (T::*op)(bool)) {
    return AddAction(name, [op](Component& c, int a) { (static_cast<T&>(c).*op)(a != 0); });
  }
  Fields& Action(const std::string& name, void (T::*op)(int)) {
    return AddAction(name, [op](Component& c, int a) { (static_cast<T&>(c).*op)(a); });
  }

 private:
  Fields& Limit(double minimum, bool excluded, std::optional<double> maximum) {
    out_.back().minimum = minimum;
    out_.back().minimumExcluded = excluded;
    out_.back().maximum = maximum;
    return *this;
  }
  Fields& AddAction(const std::string& name, std::function<void(Component&, int)> run) {
    actions_.push_back({name, std::move(run)});
    return *this;
  }

  std::vector<FieldInfo>& out_;
  std::vector<ActionInfo>& actions_;
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;  // statics included, marked isStatic
  std::vector<ActionInfo> actions;
  const FieldInfo* FindField(const std::string& field) const;
  const ActionInfo* FindAction(const std::string& action) const;
};

class ComponentRegistry {
 public:
  // T needs kTypeName (SNAKE_COMPONENT) and, optionally, static DeclareFields(Fields<T>&), which
  // declares its fields and its button actions.
  template <typename T>
  static void Register() {
    ComponentType type;
    type.name = T::kTypeName;
    type.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires(Fields<T>& f) { T::DeclareFields(f); }) {
      Fields<T> f(type.fields, type.actions);
      T::DeclareFields(f);
    }
    Add(std::move(type));
  }
  static void Add(ComponentType type);
  static const ComponentType* Find(const std::string& name);
  static const std::vector<std::unique_ptr<ComponentType>>& All();
};

}  // namespace snake
