/*
 * Turns a text's font reference into the path of its file.
 */
#include "platform/ui/text.h"

#include "platform/content/content.h"

namespace snake {

std::string FontPath(const AssetRef& font) {
  if (!font.IsSet()) return kDefaultFontPath;
  return Content::Root() + "/" + font.name;
}

}  // namespace snake
