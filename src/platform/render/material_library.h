// Shared materials by name. A name is looked up among the materials registered in code (the
// built-in "Default", "Unlit", "Transparent", "Overlay" and "Particle", and any a test or module
// adds), then loaded once from <content>/materials/<name>.json:
//   { "shader": "lit", "color": [1, 0.5, 0, 1], "texture": "textures/skin.png",
//     "floats": { "_FogMin": -5 }, "colors": { "_FogColor": [0.1, 0.1, 0.2, 1] } }
// "texture" may also be generated: "stripes:RRGGBB:RRGGBB:BANDS". A file that cannot be used stops
// with a RenderError "file: json path: problem".
#pragma once

#include <memory>
#include <string>

namespace snake {

class Material;
class Texture;

class MaterialLibrary {
 public:
  static std::shared_ptr<Material> Get(const std::string& name);
  static void Register(const std::string& name, std::shared_ptr<Material> material);
  // Textures by content path or generator string, loaded once.
  static std::shared_ptr<Texture> GetTexture(const std::string& name);
  // Forgets everything loaded (a different content folder, a test).
  static void Clear();
};

}  // namespace snake
