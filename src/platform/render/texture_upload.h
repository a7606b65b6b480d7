// Copies a texture to the GPU (private to the render area): its pixels into a GL texture, with its
// wrap and filter. Use it only while the context is current.
#pragma once

#include <epoxy/gl.h>

namespace snake {

class Texture;

// Uploads into the GL texture `id`, made first when 0; returns the id. Leaves it bound to
// GL_TEXTURE_2D of the active unit.
GLuint UploadTexture(GLuint id, const Texture& texture);

}  // namespace snake
