/*
 * Makes OpenGL textures from a decoded picture or at a bare size, and deletes them; the public
 * constructors upload through MakeTexture and so need a current context.
 */
#include "Texture.h"

#include <oru/Exception.h>

#include "Extensions.h"
#include "PictureFile.h"

namespace {

// Makes the texture object and uploads the pixels; null pixels leave the
// contents undefined. Texture 0 is bound afterwards.
GLuint MakeTexture(int width, int height, const unsigned char* pixels) {
    GLuint id;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

}  // namespace

Texture::Texture() : id(0), width(0), height(0) {}

// Once the delegated constructor is done, a throw below still runs the destructor, with id 0,
// which glDeleteTextures ignores.
Texture::Texture(const Oru::String& path) : Texture() {
    PictureFile picture(path);
    if (!picture.pixels) throw Oru::Exception(CouldNotLoadTextureMessage(path), "src\\Texture", 21);
    width = picture.width;
    height = picture.height;
    id = MakeTexture(width, height, picture.pixels);
}

Texture::Texture(int width, int height) : id(MakeTexture(width, height, nullptr)), width(width), height(height) {}

Texture::~Texture() {
    if (owner.IsCurrent()) glDeleteTextures(1, &id);
}
