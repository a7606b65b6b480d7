/*
 * Turns image files and strings into CPU-side textures and keeps them for reuse. Both kinds pass
 * through PackedRows and then ImageTexture, so their pixels end as tightly packed RGBA rows from
 * the top down. Sprites and opened fonts stay until the object is destroyed. Texts carry the frame
 * they were last asked for, which Text refreshes and EvictUnusedTexts compares with the clock.
 */
#include "platform/ui/ui_textures.h"

#include <SDL_ttf.h>

#include <cstring>
#include <vector>

#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/render/image_file.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"

namespace snake {
namespace {

// A text not drawn for this many frames gives its texture back.
constexpr int64_t kTextKeepFrames = 300;

// Interface images are drawn smooth and never tiled.
std::shared_ptr<const Texture> ImageTexture(int width, int height, std::vector<uint8_t> rgba) {
  auto texture = std::make_shared<Texture>(width, height, std::move(rgba));
  texture->repeat = false;
  texture->smooth = true;
  return texture;
}

// `height` rows of `width` four-byte pixels, `pitch` bytes apart, packed tightly; in the other
// order when `flip`.
std::vector<uint8_t> PackedRows(const uint8_t* rows, int width, int height, size_t pitch, bool flip) {
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // With height 3 and flip set, source row 0 lands in row 2 and row 2 in row 0.
    int to = flip ? height - 1 - y : y;
    // Copies the pixels without the padding after them: 12 bytes for a width of 3, even when the
    // pitch is 16.
    std::memcpy(&pixels[row * static_cast<size_t>(to)], rows + static_cast<size_t>(y) * pitch, row);
  }
  return pixels;
}

}  // namespace

UiTextures::~UiTextures() {
  // A font that failed to open leaves a null entry, which is skipped.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

std::shared_ptr<const Texture> UiTextures::Sprite(const std::string& name) {
  auto it = sprites_.find(name);
  // A null texture counts as found, so a file that failed is neither read nor logged again.
  if (it != sprites_.end()) return it->second;
  std::string path = Content::Root() + "/" + name, error;
  ImageRgba image;
  std::shared_ptr<const Texture> texture;
  if (ReadImageFile(path, image, error))
    texture = ImageTexture(image.width, image.height,  // the file's rows come bottom-up
                           PackedRows(image.pixels.data(), image.width, image.height,
                                      static_cast<size_t>(image.width) * 4, /*flip=*/true));
  else
    Log::Error(path + ": cannot read the sprite (" + error + ")");
  return sprites_[name] = texture;
}

std::shared_ptr<const Texture> UiTextures::Text(const std::string& fontPath, int pixelSize, const std::string& text) {
  if (text.empty() || pixelSize <= 0) return {};
  // The tie holds references and the map's std::less<> compares them directly, so no key strings
  // are built.
  auto it = texts_.find(std::tie(fontPath, pixelSize, text));
  if (it != texts_.end()) {
    it->second.lastUsedFrame = Clock::FrameCount();
    return it->second.texture;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("text: cannot start the font renderer: ") + TTF_GetError());
    return {};
  }
  // Each pixel size is a font opened separately. After a failed open the slot stays null, so the
  // next call tries again.
  void*& font = fonts_[{fontPath, pixelSize}];
  if (!font) font = TTF_OpenFont(fontPath.c_str(), pixelSize);
  if (!font) {
    Log::Error(fontPath + ": cannot open the font: " + TTF_GetError());
    return {};
  }
  // White glyphs with their coverage in alpha; a wrap width of 0 breaks lines only at newlines.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(static_cast<TTF_Font*>(font), text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
  // Freed before the conversion is checked, so a failed conversion does not leak it.
  SDL_FreeSurface(surface);
  if (!rgba) return {};
  std::shared_ptr<const Texture> texture = ImageTexture(
      rgba->w, rgba->h,
      PackedRows(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, static_cast<size_t>(rgba->pitch), false));
  SDL_FreeSurface(rgba);
  ++textRenders_;
  texts_[std::make_tuple(fontPath, pixelSize, text)] = {texture, Clock::FrameCount()};
  return texture;
}

const std::string& UiTextures::FontFile(const std::string& fontName) {
  // Paths were built under the old content root, so a new root drops them all, along with the
  // references handed out.
  if (fontRoot_ != Content::Root()) {
    fontFiles_.clear();
    fontRoot_ = Content::Root();
  }
  auto it = fontFiles_.find(fontName);
  if (it == fontFiles_.end()) it = fontFiles_.emplace(fontName, FontPath(AssetRef{fontName})).first;
  return it->second;
}

void UiTextures::EvictUnusedTexts() {
  int64_t now = Clock::FrameCount();
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text last used in frame 100 stays through frame 400 and goes in 401. Erasing drops the
    // cache's share; a texture still held elsewhere lives on.
    if (now - it->second.lastUsedFrame > kTextKeepFrames) it = texts_.erase(it);
    else ++it;
  }
}

}  // namespace snake
