/*
 * Turns layer names in scene data into layer indices and masks. Both read functions send each name
 * node through layerNamedBy, which checks that it is text and looks it up in the table chosen by
 * layersForLoading. A failure travels up as an error that carries the message made for the
 * offending node.
 */
#include "platform/physics/scene/layer_fields.h"

#include "platform/core/engine.h"
#include "platform/physics/scene/physics_service.h"

namespace engine {
namespace {

std::string knownNames(const PhysicsLayers& layers) {
    std::string known;
    for (int layer = 0; layer < kPhysicsLayerCount; ++layer) {
        const std::string_view name = layers.nameOf(layer);
        // Layers without a name are skipped, so the message lists only names that a scene could
        // use.
        if (name.empty())
            continue;
        known += known.empty() ? "" : ", ";
        known += "\"" + std::string(name) + "\"";
    }
    return known;
}

/// The index of the layer `node` names, or a failure that lists the known names.
Outcome<int> layerNamedBy(const DataNode& node, LoadContext& context) {
    if (!node.isString())
        return Outcome<int>::failure(context.mismatch(node, "a physics layer name").error());
    const PhysicsLayers& layers = layersForLoading(context);
    if (const auto index = layers.indexOf(node.text()))
        return *index;
    return Outcome<int>::failure(context
                                     .problem(node, "unknown physics layer \"" + node.text() +
                                                        "\" (known: " + knownNames(layers) + ")")
                                     .error());
}

}  // namespace

const PhysicsLayers& layersForLoading(LoadContext& context) {
    // Static, so the returned reference outlives the call; it is built on first use and shared by
    // later loads without a physics service.
    static const PhysicsLayers kBuiltIn;
    if (const PhysicsService* physics = context.assets().engine().findService<PhysicsService>())
        return physics->layers();
    return kBuiltIn;
}

Outcome<void> FieldTraits<PhysicsLayerChoice>::read(const DataNode& node, PhysicsLayerChoice& out,
                                                    LoadContext& context) {
    auto layer = layerNamedBy(node, context);
    if (!layer)
        return Outcome<void>::failure(layer.error());
    out.index = layer.value();
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<LayerMask>::read(const DataNode& node, LayerMask& out,
                                           LoadContext& context) {
    if (!node.isList())
        return context.mismatch(node, typeName());
    // Filled apart from `out`, so a bad third name does not leave a mask of the first two behind.
    LayerMask mask = LayerMask::none();
    for (std::size_t i = 0; i < node.size(); ++i) {
        auto layer = layerNamedBy(node.element(i), context);
        if (!layer)
            return Outcome<void>::failure(layer.error());
        mask = mask.with(layer.value());
    }
    out = mask;
    return Outcome<void>::success();
}

}  // namespace engine
