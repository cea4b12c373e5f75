#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/outcome.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component_ref.h"
#include "platform/core/load_context.h"
#include "platform/core/object_ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_name.h"
#include "platform/math/int_vec2.h"
#include "platform/math/int_vec3.h"
#include "platform/math/rotation.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/serialization/data_node.h"

namespace engine {

/// A number as a person writes it in a file, for messages: 100000, 0.3, -2.5 (the shortest
/// text that reads back as the same value).
std::string describeNumber(std::int64_t value);
std::string describeNumber(float value);

/// How a field of type T is read from a scene file. Specialise it to add a field type
/// (services add key names, clips, layer masks, ...):
///
///     template <> struct FieldTraits<LayerMask> {
///         static std::string typeName() { return "layer mask"; }        // for messages
///         static Outcome<void> read(const DataNode& node, LayerMask& out, LoadContext& context);
///     };
///
/// `read` leaves `out` untouched on failure and explains with context.mismatch(node, ...).
/// A type that holds object or component references also overloads remapReference.
template <typename T>
struct FieldTraits;

#define GLOOM_PLAIN_FIELD_TRAITS(Type, Name)                                              \
    template <>                                                                           \
    struct FieldTraits<Type> {                                                            \
        static std::string typeName() { return Name; }                                    \
        static Outcome<void> read(const DataNode& node, Type& out, LoadContext& context); \
    }

GLOOM_PLAIN_FIELD_TRAITS(bool, "bool");                   // true or false
GLOOM_PLAIN_FIELD_TRAITS(std::int32_t, "int32");          // a whole number in int32 range
GLOOM_PLAIN_FIELD_TRAITS(float, "float");                 // a finite number in float range
GLOOM_PLAIN_FIELD_TRAITS(std::string, "string");          // a string
GLOOM_PLAIN_FIELD_TRAITS(Vec2, "Vec2");                   // [x, y]
GLOOM_PLAIN_FIELD_TRAITS(Vec3, "Vec3");                   // [x, y, z]
GLOOM_PLAIN_FIELD_TRAITS(IntVec2, "IntVec2");             // [x, y], whole numbers
GLOOM_PLAIN_FIELD_TRAITS(IntVec3, "IntVec3");             // [x, y, z], whole numbers
GLOOM_PLAIN_FIELD_TRAITS(Rotation, "Rotation");           // [x, y, z] Euler angles in degrees
GLOOM_PLAIN_FIELD_TRAITS(ObjectRef, "object reference");  // "Path/To/Object" or null

#undef GLOOM_PLAIN_FIELD_TRAITS

/// A list: a list of values of the element type.
template <typename T>
struct FieldTraits<std::vector<T>> {
    static std::string typeName() { return "list of " + FieldTraits<T>::typeName(); }
    static Outcome<void> read(const DataNode& node, std::vector<T>& out, LoadContext& context) {
        if (!node.isList())
            return context.mismatch(node, typeName());
        std::vector<T> values(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) {
            T element{};
            if (auto read = FieldTraits<T>::read(node.element(i), element, context); !read) {
                return read;
            }
            values[i] = std::move(element);
        }
        out = std::move(values);
        return Outcome<void>::success();
    }
};

/// Reads the object of a component reference: the object path, or null for none.
Outcome<void> readReferencedObject(const DataNode& node, ObjectRef& out, LoadContext& context,
                                   const std::string& componentName);

/// A component reference: the path of the object that carries it (its first component of
/// type T is taken), or null.
template <typename T>
struct FieldTraits<Ref<T>> {
    static std::string typeName() { return "reference to a " + readableTypeName(typeid(T)); }
    static Outcome<void> read(const DataNode& node, Ref<T>& out, LoadContext& context) {
        const std::string componentName = readableTypeName(typeid(T));
        ObjectRef object;
        if (auto read = readReferencedObject(node, object, context, componentName); !read) {
            return read;
        }
        if (object.empty()) {
            out = {};
            return Outcome<void>::success();
        }
        Ref<T> found = object->template findComponent<T>();
        if (found.empty()) {
            return context.problem(
                node, "the object \"" + node.text() + "\" has no " + componentName + " component");
        }
        out = std::move(found);
        return Outcome<void>::success();
    }
};

/// An asset reference (a template, a material, ...): its path in the assets folder, or null.
template <typename A>
struct FieldTraits<AssetRef<A>> {
    static std::string typeName() { return std::string("path of a ") + AssetTraits<A>::kKind; }
    static Outcome<void> read(const DataNode& node, AssetRef<A>& out, LoadContext& context) {
        if (node.isNull()) {
            out = {};
            return Outcome<void>::success();
        }
        return context.loadAsset(node, out);
    }
};

}  // namespace engine
