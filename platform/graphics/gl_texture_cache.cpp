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
/// are display colours, hence the sRGB format: the shader then samples linear values.
GLuint upload(std::int32_t width, std::int32_t height, const std::uint8_t* topFirst, bool smooth) {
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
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
    glDeleteTextures(1, &white_);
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
