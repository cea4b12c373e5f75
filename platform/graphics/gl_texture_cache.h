#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

namespace engine {

class AssetLibrary;
class Image;
class Log;

/// Loads the textures that materials name, once per path, and keeps them on the GPU for the
/// renderer's life. A texture that cannot be read logs one warning and shows as plain white,
/// so the material's colour still shows. Materials without a texture get the white one too,
/// which lets one shader serve both.
class GlTextureCache {
  public:
    GlTextureCache(AssetLibrary& assets, Log& log);
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    /// The texture for a material's texture path ("" for none).
    GLuint texture(const std::string& path);
    /// The texture of a picture drawn flat on the screen (user-interface sprites), uploaded
    /// once while the picture lives; plain white for an empty one.
    GLuint picture(const std::shared_ptr<const Image>& image);

  private:
    GLuint load(const std::string& path);

    AssetLibrary& assets_;
    Log& log_;
    GLuint white_ = 0;
    std::map<std::string, GLuint> byPath_;
    struct Picture {
        std::weak_ptr<const Image> owner;
        GLuint texture = 0;
    };
    std::map<const Image*, Picture> pictures_;
};

}  // namespace engine
