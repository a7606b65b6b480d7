// A material for flat quads (interface images): a fragment shader file under content/ and the
// float properties it reads as uniforms of the same name ("_Step" of the level-start reveal). The
// shader sees
//   in vec2 vUv;            texture coordinates of the image
//   in vec2 vLocal;         position in the image's rectangle, (0, 0) bottom-left to (1, 1)
//   uniform sampler2D uTexture; uniform bool uHasTexture; uniform vec4 uColor;
//   out vec4 fragColor;
// and declares its own `uniform float _Step;` and so on. A quad without a material uses the
// built-in one (texture times colour). A shader file that cannot be read or built is logged once
// and the quad drawn with the built-in material.
#pragma once

#include <map>
#include <string>

namespace snake {

class QuadMaterial {
 public:
  QuadMaterial() = default;
  explicit QuadMaterial(std::string shaderFile) : shader_(std::move(shaderFile)) {}

  const std::string& Shader() const { return shader_; }
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
  const std::map<std::string, float>& Floats() const { return floats_; }

 private:
  std::string shader_;
  std::map<std::string, float> floats_;
};

}  // namespace snake
