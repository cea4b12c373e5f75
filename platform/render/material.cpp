#include "platform/render/material.h"

#include "platform/core/engine.h"

namespace engine {
namespace {

/// Reads a material file's members; messages name the material file.
class MaterialReader final : public LoadContext {
  public:
    explicit MaterialReader(const AssetSource& source) : source_(source) {}
    const std::string& sourceName() const override { return source_.relativePath(); }
    Outcome<ObjectRef> findObject(const DataNode& node) override {
        return Outcome<ObjectRef>::failure(
            problem(node, "a material refers to no objects").error());
    }
    AssetLibrary& assets() override { return source_.library(); }
    const ComponentRegistry& components() const override { return source_.engine().components(); }

  private:
    const AssetSource& source_;
};

}  // namespace

Outcome<std::shared_ptr<const Material>> AssetTraits<Material>::load(const AssetSource& source) {
    using Result = Outcome<std::shared_ptr<const Material>>;
    auto document = source.readDocument();
    if (!document)
        return Result::failure(document.error());
    MaterialReader reader(source);
    const DataNode root = document.value().root();
    if (!root.isRecord())
        return Result::failure(reader.mismatch(root, "a material record").error());
    Material material;
    for (const std::string& key : root.keys()) {
        const DataNode value = *root.member(key);
        if (key == "color") {
            if (auto read = FieldTraits<Color>::read(value, material.color, reader); !read) {
                return Result::failure(read.error());
            }
        } else if (key == "texture") {
            if (!value.isString())
                return Result::failure(reader.mismatch(value, "the path of a texture").error());
            if (auto file = source.library().resolve(value.text()); !file) {
                return Result::failure(reader.problem(value, file.error()).error());
            }
            material.texture = value.text();
        } else {
            return Result::failure(
                reader.problem(value, "unknown key; a material has \"color\" and \"texture\"")
                    .error());
        }
    }
    return std::shared_ptr<const Material>(std::make_shared<Material>(std::move(material)));
}

}  // namespace engine
