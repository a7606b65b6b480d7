// Private to the interface: the textures its quads show, on the CPU side (the renderer makes and
// frees the GPU copies): sprites (PNG files under content/) by name, and texts rendered with
// SDL_ttf, cached by font, pixel size and text so that a text that does not change is never
// rendered again, and given back when not drawn for a few seconds. Texture rows run from the top
// of the image down, so the interface maps v = 0 to an image's top edge.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace snake {

class Texture;

class UiTextures {
 public:
  UiTextures() = default;
  ~UiTextures();
  UiTextures(const UiTextures&) = delete;
  UiTextures& operator=(const UiTextures&) = delete;

  // Null when the file cannot be read (logged once).
  std::shared_ptr<const Texture> Sprite(const std::string& name);
  // The texture of a text (rendered on first use); null for an empty text or no font. Finding a
  // cached text allocates nothing.
  std::shared_ptr<const Texture> Text(const std::string& fontPath, int pixelSize, const std::string& text);
  // The file of a text's font (see FontPath), kept so that a steady frame does not build it again.
  const std::string& FontFile(const std::string& fontName);
  // Gives back the texts not drawn for a while; call once a frame, after drawing.
  void EvictUnusedTexts();
  // How many texts were rendered to textures since the start (the cache's misses).
  int TextRenders() const { return textRenders_; }
  int CachedTexts() const { return static_cast<int>(texts_.size()); }

 private:
  struct CachedText {
    std::shared_ptr<const Texture> texture;
    int64_t lastUsedFrame = 0;
  };

  std::map<std::string, std::shared_ptr<const Texture>> sprites_;
  std::map<std::tuple<std::string, int, std::string>, CachedText, std::less<>> texts_;
  std::map<std::string, std::string, std::less<>> fontFiles_;  // by font name, under fontRoot_
  std::string fontRoot_;
  std::map<std::pair<std::string, int>, void*> fonts_;  // TTF_Font*
  int textRenders_ = 0;
};

}  // namespace snake
