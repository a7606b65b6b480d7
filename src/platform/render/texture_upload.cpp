/*
 * Respecifies the whole image at level 0 on each call, so a texture can change size under the same
 * id, and sets its sampling state afresh.
 */
#include "platform/render/texture_upload.h"

#include "platform/render/texture.h"

namespace snake {

GLuint UploadTexture(GLuint id, const Texture& texture) {
  if (!id) glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.Pixels().data());
  GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  GLint filter = texture.smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Only level 0 is filled, so this filter must not use mipmaps, as GL's default one does.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  return id;
}

}  // namespace snake
