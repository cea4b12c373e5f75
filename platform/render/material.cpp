/*
 * Turns a material file into a shared, read-only Material. The root must be a record of the listed
 * keys; the keys present are then read one by one, and those left out keep the defaults of
 * Material. The first problem ends the load with an error, so a half-read material never gets out.
 */
#include "platform/render/material.h"

#include "platform/core/asset_file_context.h"

namespace engine {

Outcome<std::shared_ptr<const Material>> AssetTraits<Material>::load(const AssetSource& source) {
    using Result = Outcome<std::shared_ptr<const Material>>;
    auto document = source.readDocument();
    if (!document)
        return Result::failure(document.error());
    AssetFileContext reader(source);
    const DataNode root = document.value().root();
    if (auto shape = reader.expectRecord(root, "a material record", {"color", "texture", "worldSize", "emission"});
        !shape) {
        return Result::failure(shape.error());
    }
    Material material;
    for (const std::string& key : root.keys()) {
        const DataNode value = *root.member(key);
        if (key == "color") {
            if (auto read = FieldTraits<Color>::read(value, material.color, reader); !read) {
                return Result::failure(read.error());
            }
        } else if (key == "worldSize" || key == "emission") {
            // The negated comparison also refuses NaN, which a plain "below 0" test would let
            // through; 0 and 1000000 themselves pass.
            if (!value.isNumber() || !(value.number() >= 0.0) || value.number() > 1e6)
                return Result::failure(reader.mismatch(value, "a number from 0 to 1000000").error());
            (key == "worldSize" ? material.worldSize : material.emission) =
                static_cast<float>(value.number());
        } else {
            // What remains here is "texture". A key added to the list above needs its own branch
            // before this one, or it would be read as a texture path.
            if (!value.isString())
                return Result::failure(reader.mismatch(value, "the path of a texture").error());
            // The lookup makes a missing texture an error of this file, at this key; the material
            // keeps the path as written, not the file found.
            if (auto file = source.library().resolve(value.text()); !file) {
                return Result::failure(reader.problem(value, file.error()).error());
            }
            material.texture = value.text();
        }
    }
    return std::shared_ptr<const Material>(std::make_shared<Material>(std::move(material)));
}

}  // namespace engine
