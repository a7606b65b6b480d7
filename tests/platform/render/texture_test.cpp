// Texture versions tell the GPU copy when to upload again: they grow with every change and no two
// textures share one, so a texture made where a freed one lived is never taken for it.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "platform/render/texture.h"

namespace snake {
namespace {

TEST(TextureTest, VersionsGrowWithChangesAndAreNeverShared) {
  alignas(Texture) unsigned char place[sizeof(Texture)];
  auto* first = new (place) Texture(2, 2, Color::White());
  uint64_t before = first->Version();
  first->SetPixel(0, 0, Color::Black());
  EXPECT_GT(first->Version(), before);
  uint64_t last = first->Version();
  first->~Texture();
  auto* second = new (place) Texture(2, 2, std::vector<uint8_t>(16, 255));
  EXPECT_GT(second->Version(), last) << "made in the same place, yet not the same texture";
  second->~Texture();
}

}  // namespace
}  // namespace snake
