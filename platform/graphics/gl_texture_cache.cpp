#include "platform/graphics/gl_texture_cache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/asset_library.h"
#include "platform/image/image_file.h"
#include "platform/log/log.h"

namespace engine {
namespace {

/// Uploads RGBA8 rows given top row first. GL's rows start at the bottom, and texture
/// coordinate v = 0 means the picture's bottom edge, so the rows go in reversed. The colours
/// are display colours, hence the sRGB format: the shader then samples linear values. A
/// picture drawn flat on the screen (`flat`) keeps them as they are.
GLuint upload(std::int32_t width, std::int32_t height, const std::uint8_t* topFirst, bool smooth,
              bool flat = false) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomFirst(rowBytes * static_cast<std::size_t>(height));
    for (std::int32_t row = 0; row < height; ++row) {
        const auto from = topFirst + static_cast<std::size_t>(row) * rowBytes;
        std::copy(from, from + rowBytes,
                  bottomFirst.begin() + static_cast<std::ptrdiff_t>(
                                            static_cast<std::size_t>(height - 1 - row) * rowBytes));
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, flat ? GL_RGBA8 : GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomFirst.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    if (smooth)
        glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

}  // namespace

GlTextureCache::GlTextureCache(AssetLibrary& assets, Log& log) : assets_(assets), log_(log) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, white, false);
}

GlTextureCache::~GlTextureCache() {
    for (const auto& [path, texture] : byPath_) {
        if (texture != white_)
            glDeleteTextures(1, &texture);
    }
    for (const auto& [image, entry] : pictures_)
        glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::picture(const std::shared_ptr<const Image>& image) {
    if (!image || image->empty())
        return white_;
    Picture& entry = pictures_[image.get()];
    // A picture freed and another made at the same address must not show the old one.
    if (entry.texture != 0 && entry.owner.lock() == image)
        return entry.texture;
    if (entry.texture != 0)
        glDeleteTextures(1, &entry.texture);
    entry.owner = image;
    entry.texture = upload(image->width(), image->height(), image->bytes().data(), true, true);
    return entry.texture;
}

GLuint GlTextureCache::texture(const std::string& path) {
    if (path.empty())
        return white_;
    if (const auto found = byPath_.find(path); found != byPath_.end())
        return found->second;
    const GLuint loaded = load(path);
    byPath_.emplace(path, loaded);
    return loaded;
}

GLuint GlTextureCache::load(const std::string& path) {
    const auto file = assets_.resolve(path);
    if (!file) {
        log_.warning("texture \"" + path + "\" shows as white: " + file.error());
        return white_;
    }
    const ImageLoadResult read = loadImage(file.value());
    if (!read.image || read.image->empty()) {
        log_.warning("texture \"" + path + "\" shows as white: " +
                     (read.error.empty() ? std::string("the picture is empty") : read.error));
        return white_;
    }
    return upload(read.image->width(), read.image->height(), read.image->bytes().data(), true);
}

}  // namespace engine
