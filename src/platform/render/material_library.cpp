/*
 * Resolves names to shared materials and textures kept in one process-wide cache. Get tries the
 * cache, then the built-in kinds, then a JSON file, whose texture field goes back through
 * GetTexture so that materials naming the same texture share it. A RenderError on the way leaves
 * the failed name uncached, and the next request tries again.
 */
#include "platform/render/material_library.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "platform/content/content.h"
#include "platform/render/material.h"
#include "platform/render/render_error.h"
#include "platform/render/texture.h"

namespace snake {

namespace {

using nlohmann::json;

// Holds owning pointers, so entries stay alive until Clear or a replacement even when nobody else
// uses them.
struct Library {
  std::unordered_map<std::string, std::shared_ptr<Material>> materials;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
};

Library& Lib() {
  static Library lib;
  return lib;
}

// Null tells Get that the name is not built in and must come from a file.
std::shared_ptr<Material> Builtin(const std::string& name) {
  static const std::pair<const char*, ShaderKind> kinds[] = {
      {"Default", ShaderKind::Lit},         {"Unlit", ShaderKind::Unlit},
      {"Transparent", ShaderKind::Transparent}, {"Overlay", ShaderKind::Overlay},
      {"Particle", ShaderKind::Particle}};
  for (const auto& [n, k] : kinds)
    if (name == n) return std::make_shared<Material>(name, k);
  return nullptr;
}

// Never returns, so the checks below can call it and carry on as if their condition held.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& problem) {
  throw RenderError(file + ": " + where + ": " + problem);
}

Color ReadColor(const json& j, const std::string& file, const std::string& where) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    Fail(file, where, "expected a colour [r, g, b] or [r, g, b, a]");
  for (const auto& v : j)
    if (!v.is_number()) Fail(file, where, "colour channels must be numbers");
  // Alpha defaults to 1, and channels are taken as given, without clamping to 0..1.
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

// Two digits per channel, scaled from 0..255 to 0..1: "ff8000" gives 1, about 0.502 and 0, with
// alpha 1.
bool ParseHex(const std::string& hex, Color& out) {
  unsigned r, g, b;
  if (hex.size() != 6 || std::sscanf(hex.c_str(), "%2x%2x%2x", &r, &g, &b) != 3) return false;
  out = {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
  return true;
}

// "stripes:RRGGBB:RRGGBB:BANDS"
std::shared_ptr<Texture> Generated(const std::string& spec) {
  // Skips the 8 characters of "stripes:", which GetTexture has already matched. From
  // "stripes:ff0000:ffffff:6" the three reads take "ff0000", "ffffff" and "6".
  std::stringstream in(spec.substr(8));
  std::string a, b, bands;
  std::getline(in, a, ':');
  std::getline(in, b, ':');
  std::getline(in, bands);
  Color ca, cb;
  int n = 0;
  try {
    n = std::stoi(bands);
  } catch (...) {
    // std::stoi throws on text without a number or one too large; 0 sends both to the format error
    // below.
    n = 0;
  }
  if (!ParseHex(a, ca) || !ParseHex(b, cb) || n < 1)
    throw RenderError(spec + ": expected stripes:RRGGBB:RRGGBB:BANDS");
  return Texture::Stripes(ca, cb, n);
}

void ReadProperties(Material& m, const json& j, const std::string& file) {
  // Read before "colors", so a "_Color" entry there overrides this one.
  if (j.contains("color")) m.SetMainColor(ReadColor(j["color"], file, "/color"));
  if (j.contains("texture")) {
    if (!j["texture"].is_string()) Fail(file, "/texture", "expected a texture name");
    try {
      m.SetMainTexture(MaterialLibrary::GetTexture(j["texture"].get<std::string>()));
    } catch (const RenderError& e) {
      // Rethrown with the material's file and field in front, so the message shows which material
      // asked for the texture.
      Fail(file, "/texture", e.what());
    }
  }
  if (j.contains("floats")) {
    if (!j["floats"].is_object()) Fail(file, "/floats", "expected an object of numbers");
    for (const auto& [key, v] : j["floats"].items()) {
      if (!v.is_number()) Fail(file, "/floats/" + key, "expected a number");
      m.SetFloat(key, v.get<float>());
    }
  }
  if (j.contains("colors")) {
    if (!j["colors"].is_object()) Fail(file, "/colors", "expected an object of colours");
    for (const auto& [key, v] : j["colors"].items()) m.SetColor(key, ReadColor(v, file, "/colors/" + key));
  }
}

std::shared_ptr<Material> LoadFile(const std::string& name) {
  std::string file = Content::Root() + "/materials/" + name + ".json";
  std::ifstream in(file);
  if (!in) throw RenderError(file + ": no such material file (material \"" + name + "\")");
  json j;
  try {
    j = json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    Fail(file, "", e.what());
  }
  if (!j.is_object()) Fail(file, "/", "expected an object");
  // Any other key is refused, so a misspelt field stops the load instead of being silently
  // ignored.
  static const char* known[] = {"shader", "color", "texture", "floats", "colors"};
  for (const auto& [key, v] : j.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) Fail(file, "/" + key, "unknown field");
  }
  ShaderKind kind = ShaderKind::Lit;
  // ParseShaderKind fills `kind` inside the condition; without a "shader" field it stays Lit.
  if (j.contains("shader") && (!j["shader"].is_string() || !ParseShaderKind(j["shader"].get<std::string>(), kind)))
    Fail(file, "/shader", "expected one of lit, unlit, transparent, overlay, particle");
  auto m = std::make_shared<Material>(name, kind);
  ReadProperties(*m, j, file);
  return m;
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::Get(const std::string& name) {
  // The empty name and "Default" share one cache entry, hence one object.
  std::string key = name.empty() ? "Default" : name;
  auto& materials = Lib().materials;
  if (auto it = materials.find(key); it != materials.end()) return it->second;
  // Reached only when the cache has no such name, so a material registered under a built-in name
  // takes precedence over the built-in.
  std::shared_ptr<Material> m = Builtin(key);
  if (!m) m = LoadFile(key);
  materials[key] = m;
  return m;
}

// Replaces an entry of the same name for later lookups; whoever holds the earlier material keeps
// it.
void MaterialLibrary::Register(const std::string& name, std::shared_ptr<Material> material) {
  Lib().materials[name] = std::move(material);
}

std::shared_ptr<Texture> MaterialLibrary::GetTexture(const std::string& name) {
  auto& textures = Lib().textures;
  if (auto it = textures.find(name); it != textures.end()) return it->second;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. Other names are paths under the content root.
  std::shared_ptr<Texture> t =
      name.rfind("stripes:", 0) == 0 ? Generated(name) : Texture::Load(Content::Root() + "/" + name);
  textures[name] = t;
  return t;
}

// Only the cache lets go: objects still held elsewhere live on, and the next lookup of their name
// makes or loads a separate one.
void MaterialLibrary::Clear() {
  Lib().materials.clear();
  Lib().textures.clear();
}

}  // namespace snake
