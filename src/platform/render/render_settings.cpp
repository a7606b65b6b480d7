/*
 * Holds one shared instance; Reset assigns over it, so references stay valid.
 */
#include "platform/render/render_settings.h"

namespace snake {

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings{}; }

}  // namespace snake
