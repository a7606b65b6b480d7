/*
 * Builds a mesh on the first request for its shape, size and detail, and returns that same object
 * until the cache is cleared.
 */
#include "platform/render/mesh_library.h"

#include <map>
#include <tuple>

#include "platform/render/shape_registry.h"

namespace snake {

namespace {
using Key = std::tuple<std::string, float, float, float, int>;
std::map<Key, std::shared_ptr<const MeshData>>& Cache() {
  static std::map<Key, std::shared_ptr<const MeshData>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const MeshData> MeshLibrary::Get(const std::string& shape, Vector3 size, int detail) {
  Key key{shape, size.x, size.y, size.z, detail};
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto mesh = std::make_shared<MeshData>();
  // A failed build returns before the insert, so no null entry is ever cached.
  if (!ShapeRegistry::Make(shape, size, detail, *mesh)) return nullptr;
  cache[key] = mesh;
  return mesh;
}

void MeshLibrary::Clear() { Cache().clear(); }

}  // namespace snake
