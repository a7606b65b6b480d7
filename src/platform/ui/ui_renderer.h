// Private to the interface: draws textured, tinted quads with GL 3.3 (through epoxy) into the
// current framebuffer, and owns the textures of sprites and rendered texts. Needs a current GL
// context from its first Draw to its destruction.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/math/vector.h"
#include "platform/ui/image.h"

namespace snake {

struct UiQuad {
  Vector4 clip[4];   // bottom-left, bottom-right, top-right, top-left, in clip space
  Vector2 uv[4];
  Vector2 local[4];  // position in the image's whole rectangle, 0 to 1
  Color color;
  unsigned texture = 0;
  ImageShape shape = ImageShape::Rectangle;
  const UiMaterial* material = nullptr;
};

struct TextTexture {
  unsigned texture = 0;
  int width = 0, height = 0;  // pixels
};

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Begin();
  void Draw(const UiQuad& quad);
  void End();
  int DrawCalls() const { return drawCalls_; }

  // 0 when the file cannot be read (logged once).
  unsigned Sprite(const std::string& name);
  // The cached texture of a text (rendered on first use); empty for an empty text or no font.
  TextTexture Text(const std::string& fontPath, int pixelSize, const std::string& text);
  // How many texts were rendered to textures since the start (the cache's misses).
  int TextRenders() const { return textRenders_; }
  int CachedTexts() const { return static_cast<int>(texts_.size()); }

 private:
  struct Program;
  struct CachedText {
    TextTexture texture;
    int64_t lastUsedFrame = 0;
  };
  Program* ProgramFor(const UiMaterial* material);
  void EvictUnusedTexts();

  std::unique_ptr<Program> defaultProgram_;
  std::map<std::string, std::unique_ptr<Program>> materialPrograms_;
  std::map<std::string, unsigned> sprites_;
  std::map<std::tuple<std::string, int, std::string>, CachedText> texts_;
  std::map<std::pair<std::string, int>, void*> fonts_;  // TTF_Font*
  unsigned vao_ = 0, vbo_ = 0;
  int drawCalls_ = 0;
  int textRenders_ = 0;
  bool ready_ = false;
};

}  // namespace snake
