/*
 * Keeps an ordered list of named builders, seeded with the general shapes on first use. Make looks
 * up a name, runs its builder on an empty mesh and then finishes the result; Register changes the
 * same list, so its effect shows in the next Make or Names.
 */
#include "platform/render/shape_registry.h"

#include <algorithm>
#include <utility>

#include "platform/render/mesh_shapes.h"

namespace snake {

namespace {

using Entry = std::pair<std::string, ShapeRegistry::Builder>;

// A size of (1, 2, 0.6) gives 0.5: the part stays round and the smaller extent is exceeded.
float RoundRadius(Vector3 size) { return std::max(size.x, size.z) * 0.5f; }

std::vector<Entry> GeneralShapes() {
  return {
      {"box", [](MeshData& m, Vector3 size, int) { shapes::AddBox(m, {}, size); }},
      {"sphere", [](MeshData& m, Vector3 size, int around) { shapes::AddEllipsoid(m, {}, size * 0.5f, around); }},
      {"capsule",
       [](MeshData& m, Vector3 size, int around) { shapes::AddCapsule(m, {}, RoundRadius(size), size.y, around); }},
      {"cylinder",
       [](MeshData& m, Vector3 size, int around) { shapes::AddCylinder(m, {}, RoundRadius(size), size.y, around); }},
      {"quad", [](MeshData& m, Vector3 size, int) { shapes::AddQuad(m, {}, {size.x, size.y}); }},
      {"ramp",
       [](MeshData& m, Vector3 size, int) {
         float hx = size.x * 0.5f, hy = size.y * 0.5f;
         // Size (2, 1, 3) gives the corners (-1, -0.5), (1, -0.5) and (1, 0.5), a right triangle
         // with its upright edge at +x, and 3 as the depth.
         shapes::AddPrism(m, {{-hx, -hy}, {hx, -hy}, {hx, hy}}, size.z);
       }},
  };
}

std::vector<Entry>& Shapes() {
  static std::vector<Entry> shapes = GeneralShapes();
  return shapes;
}

const ShapeRegistry::Builder* Find(const std::string& name) {
  for (const Entry& e : Shapes())
    if (e.first == name) return &e.second;
  return nullptr;
}

}  // namespace

void ShapeRegistry::Register(const std::string& name, Builder builder) {
  for (Entry& e : Shapes())
    if (e.first == name) {
      // Replaced in place, so the shape keeps its position in Names; a general shape can be
      // replaced this way too.
      e.second = std::move(builder);
      return;
    }
  Shapes().emplace_back(name, std::move(builder));
}

bool ShapeRegistry::Make(const std::string& name, Vector3 size, int detail, MeshData& out) {
  const Builder* build = Find(name);
  if (!build) return false;
  // Built in a local, so a builder that throws leaves out as it was.
  MeshData m;
  (*build)(m, size, shapes::Around(detail));
  shapes::Finish(m);
  out = std::move(m);
  return true;
}

std::vector<std::string> ShapeRegistry::Names() {
  std::vector<std::string> names;
  for (const Entry& e : Shapes()) names.push_back(e.first);
  return names;
}

}  // namespace snake
