/*
 * Keeps a material's properties as short lists of id and value pairs, one list per value type.
 * Calls by name turn the name into an id through ShaderProperty and then work like the calls by
 * id. Each setter writes through Put and then bumps the version, while each getter goes through
 * Lookup and falls back to a default.
 */
#include "platform/render/material.h"

#include "platform/render/shader_property.h"
#include "platform/render/texture.h"

namespace snake {

namespace {
// Replaces the value when the id is already listed and appends otherwise, so an id occurs at most
// once in a list.
template <typename V>
void Put(std::vector<std::pair<int, V>>& list, int id, V value) {
  for (auto& entry : list)
    if (entry.first == id) {
      entry.second = std::move(value);
      return;
    }
  list.emplace_back(id, std::move(value));
}

// The pointer leads into the vector and holds only until the list next changes; callers here copy
// the value at once. Null means the id is absent.
template <typename V>
const V* Lookup(const std::vector<std::pair<int, V>>& list, int id) {
  for (const auto& entry : list)
    if (entry.first == id) return &entry.second;
  return nullptr;
}
}  // namespace

bool ParseShaderKind(std::string_view name, ShaderKind& out) {
  static const std::pair<const char*, ShaderKind> kinds[] = {
      {"lit", ShaderKind::Lit},           {"unlit", ShaderKind::Unlit},
      {"transparent", ShaderKind::Transparent}, {"overlay", ShaderKind::Overlay},
      {"particle", ShaderKind::Particle}};
  // Names match exactly, case included, and `out` keeps its old value when none does.
  for (const auto& [n, k] : kinds)
    if (name == n) {
      out = k;
      return true;
    }
  return false;
}

int Material::kColorId() {
  // Looked up on the first call only, then reused.
  static const int id = ShaderProperty::Id("_Color");
  return id;
}

int Material::kMainTexId() {
  static const int id = ShaderProperty::Id("_MainTex");
  return id;
}

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {
  // Gives every material a main colour from the start, so that GetMainColor yields white rather
  // than the clear default.
  SetColor(kColorId(), Color::White());
}

bool Material::IsTransparent() const {
  return shader_ == ShaderKind::Transparent || shader_ == ShaderKind::Particle ||
         shader_ == ShaderKind::Overlay;
}

void Material::SetFloat(std::string_view name, float value) { SetFloat(ShaderProperty::Id(name), value); }
void Material::SetFloat(int id, float value) { Put(floats_, id, value); Touch(); }
float Material::GetFloat(std::string_view name) const { return GetFloat(ShaderProperty::Id(name)); }
float Material::GetFloat(int id) const {
  const float* v = Lookup(floats_, id);
  return v ? *v : 0.0f;
}

void Material::SetColor(std::string_view name, Color value) { SetColor(ShaderProperty::Id(name), value); }
void Material::SetColor(int id, Color value) { Put(colors_, id, value); Touch(); }
Color Material::GetColor(std::string_view name) const { return GetColor(ShaderProperty::Id(name)); }
Color Material::GetColor(int id) const {
  const Color* v = Lookup(colors_, id);
  return v ? *v : Color::Clear();
}

bool Material::HasProperty(std::string_view name) const {
  int id = ShaderProperty::Id(name);
  // An entry counts by being listed, whatever its value: a float of 0 or a texture set to null
  // still makes this true.
  return Lookup(floats_, id) || Lookup(colors_, id) || Lookup(textures_, id);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Put(textures_, ShaderProperty::Id(name), std::move(texture));
  Touch();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const auto* v = Lookup(textures_, ShaderProperty::Id(name));
  return v ? *v : nullptr;
}

std::shared_ptr<Texture> Material::MainTexture() const {
  const auto* v = Lookup(textures_, kMainTexId());
  return v ? *v : nullptr;
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
  Put(textures_, kMainTexId(), std::move(texture));
  Touch();
}

std::shared_ptr<Material> Material::MakeInstance() const {
  // Floats and colours are copied, so changing them leaves the source alone; the textures are
  // shared pointers to the same objects.
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  // Counting starts over in the copy, so versions order the changes of one material and do not
  // compare two.
  copy->version_ = 1;
  return copy;
}

}  // namespace snake
