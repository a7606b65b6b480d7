// A material: which shader draws it and its named properties (floats, colours, textures). Objects
// share materials by name; a renderer that changes its own look asks for its own instance (a copy
// that only it uses), or, to keep sharing, sets a property block instead.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/vector.h"

namespace snake {

class Texture;

enum class ShaderKind {
  Lit,          // lit, with the height fog
  Unlit,        // texture times colour
  Transparent,  // lit with alpha blending, drawn back to front after the opaque pass
  Overlay,      // screen-space image revealed by "_Step": fully shown at 0, gone at 1
  Particle,     // unlit, additive-free alpha blending, camera-facing quads
};

// "lit", "unlit", "transparent", "overlay", "particle"; false for an unknown name.
bool ParseShaderKind(std::string_view name, ShaderKind& out);

class Material {
 public:
  explicit Material(std::string name, ShaderKind shader = ShaderKind::Lit);

  const std::string& Name() const { return name_; }
  ShaderKind Shader() const { return shader_; }
  void SetShader(ShaderKind shader) { shader_ = shader; Touch(); }
  bool IsTransparent() const;

  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  // 0 when the material has no such float.
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetColor(std::string_view name, Color value);
  void SetColor(int id, Color value);
  // Clear (0, 0, 0, 0) when absent, except "_Color", which every material has.
  Color GetColor(std::string_view name) const;
  Color GetColor(int id) const;
  bool HasProperty(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;

  // "_Color" and "_MainTex".
  Color GetMainColor() const { return GetColor(kColorId()); }
  void SetMainColor(Color c) { SetColor(kColorId(), c); }
  // The main colour's alpha, its red, green and blue kept (a fade, a see-through state).
  void SetMainAlpha(float alpha) {
    Color c = GetMainColor();
    c.a = alpha;
    SetMainColor(c);
  }
  std::shared_ptr<Texture> MainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture> texture);

  // A copy for one renderer, named "<name> (Instance)".
  std::shared_ptr<Material> MakeInstance() const;
  // Grows with every change.
  uint64_t Version() const { return version_; }

  static int kColorId();
  static int kMainTexId();

 private:
  void Touch() { ++version_; }
  std::string name_;
  ShaderKind shader_;
  std::vector<std::pair<int, float>> floats_;
  std::vector<std::pair<int, Color>> colors_;
  std::vector<std::pair<int, std::shared_ptr<Texture>>> textures_;
  uint64_t version_ = 1;
};

}  // namespace snake
