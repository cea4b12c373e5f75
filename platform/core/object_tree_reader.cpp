/*
 * Turns a parsed scene or template document into objects in a Scene, in two passes. The first
 * walks the records depth first, creating objects, placing them, adding their components and only
 * noting the field records; the second reads those fields, when the objects they may name exist.
 * One TreeReader serves one document and is also the context that field readers call back into for
 * paths and assets. The first failure ends the read, and nothing here removes the objects made
 * until then.
 */
#include "platform/core/object_tree_reader.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/component_type.h"
#include "platform/core/engine.h"
#include "platform/core/field_traits.h"
#include "platform/core/load_context.h"
#include "platform/core/scene.h"

namespace engine {
namespace {

// The only keys an object record may hold. readObject rejects others, so a new key has to be
// listed here as well as read there.
constexpr std::array kObjectKeys{"name",     "tag",   "layer",      "active",  "position",
                                 "rotation", "scale", "components", "children"};
constexpr std::array kComponentKeys{"type", "enabled", "fields"};

template <std::size_t N>
std::string listOf(const std::array<const char*, N>& keys) {
    std::string out;
    for (const char* key : keys)
        out += (out.empty() ? "\"" : ", \"") + std::string(key) + "\"";
    return out;
}

/// Reads one file's object trees; also the LoadContext its fields see.
class TreeReader final : public LoadContext {
  public:
    TreeReader(const DataDocument& document, Scene& into, Engine& engine)
        : document_(document), into_(into), engine_(engine) {}

    const std::string& sourceName() const override { return document_.sourceName(); }
    AssetLibrary& assets() override { return engine_.assets(); }
    const ComponentRegistry& components() const override { return engine_.components(); }
    Outcome<ObjectRef> findObject(const DataNode& pathNode) override;

    /// The root member `key` of the document, which must be of the kind `list` or record.
    Outcome<DataNode> rootMember(const char* key, bool list);
    Outcome<ObjectRef> readObject(const DataNode& node, SceneObject* parent);
    /// Reads every component's fields, once all objects exist (fields may refer to any).
    Outcome<void> readFields();

  private:
    // A component with the record to be read into it later. The raw pointer relies on the scene
    // keeping the component until readFields has run.
    struct PendingFields {
        Component* component;
        DataNode fields;
    };

    Outcome<void> readPlacement(const DataNode& node, SceneObject& object);
    Outcome<void> readComponent(const DataNode& node, SceneObject& object);
    // Recasts the void failure of problem() for the methods that return an object.
    Outcome<ObjectRef> fail(const DataNode& node, const std::string& message) const {
        return Outcome<ObjectRef>::failure(problem(node, message).error());
    }

    // Held by reference, so all three must outlive the reader; the two functions at the end keep
    // it local for that reason.
    const DataDocument& document_;
    Scene& into_;
    Engine& engine_;
    // Objects made without a parent, in file order. Path look-ups start here, so they do not see
    // other root objects the scene may already hold.
    std::vector<ObjectRef> roots_;
    std::vector<PendingFields> pendingFields_;
};

Outcome<DataNode> TreeReader::rootMember(const char* key, bool list) {
    const DataNode root = document_.root();
    const std::string expected =
        std::string("a record with ") + (list ? "a list \"" : "a record \"") + key + "\"";
    if (!root.isRecord())
        return Outcome<DataNode>::failure(mismatch(root, expected).error());
    // Unknown keys are rejected before the wanted one is looked up, so a misspelt key is itself
    // reported, not just the absence of the right one.
    for (const std::string& name : root.keys()) {
        if (name != key) {
            return Outcome<DataNode>::failure(
                problem(*root.member(name),
                        "unknown key; a file has only \"" + std::string(key) + "\"")
                    .error());
        }
    }
    const auto member = root.member(key);
    if (!member || (list ? !member->isList() : !member->isRecord())) {
        // A missing member is reported at the root, one of the wrong kind at the member itself.
        return Outcome<DataNode>::failure(mismatch(member ? *member : root, expected).error());
    }
    return *member;
}

// Applies the keys in the fixed order below, whatever their order in the file, and recurses into
// the children last, so an object has its placement and components before its first child is made.
// Returns the new object, or the first failure met in it or its descendants.
Outcome<ObjectRef> TreeReader::readObject(const DataNode& node, SceneObject* parent) {
    if (!node.isRecord())
        return Outcome<ObjectRef>::failure(mismatch(node, "an object record").error());
    for (const std::string& key : node.keys()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            return fail(*node.member(key), "unknown key; an object has " + listOf(kObjectKeys));
        }
    }
    const auto name = node.member("name");
    if (!name)
        return fail(node, "an object needs a \"name\"");
    if (!name->isString())
        return Outcome<ObjectRef>::failure(mismatch(*name, "a string").error());

    ObjectRef made = into_.createObject(name->text());
    SceneObject& object = made.get();
    // Only parentless objects enter roots_, so a child can be reached by path only through its
    // ancestors.
    if (parent != nullptr) {
        object.setParent(parent->ref(), ParentPlacement::keepLocal);
    } else {
        roots_.push_back(made);
    }
    if (const auto tag = node.member("tag")) {
        std::string text;
        if (auto read = FieldTraits<std::string>::read(*tag, text, *this); !read) {
            return Outcome<ObjectRef>::failure(read.error());
        }
        object.setTag(std::move(text));
    }
    if (const auto layer = node.member("layer")) {
        std::int32_t value = 0;
        // A wrong type and a number out of range, such as -1, get the same message, and the
        // reader's own error is dropped. The text spells out the upper limit, so it has to change
        // together with kLayerCount.
        if (!FieldTraits<std::int32_t>::read(*layer, value, *this) || value < 0 ||
            value >= SceneObject::kLayerCount) {
            return Outcome<ObjectRef>::failure(mismatch(*layer, "a layer from 0 to 31").error());
        }
        object.setLayer(value);
    }
    if (const auto active = node.member("active")) {
        bool value = true;
        if (auto read = FieldTraits<bool>::read(*active, value, *this); !read) {
            return Outcome<ObjectRef>::failure(read.error());
        }
        object.setActive(value);
    }
    if (auto placed = readPlacement(node, object); !placed) {
        return Outcome<ObjectRef>::failure(placed.error());
    }
    if (const auto components = node.member("components")) {
        if (!components->isList()) {
            return Outcome<ObjectRef>::failure(
                mismatch(*components, "a list of components").error());
        }
        for (std::size_t i = 0; i < components->size(); ++i) {
            if (auto read = readComponent(components->element(i), object); !read) {
                return Outcome<ObjectRef>::failure(read.error());
            }
        }
    }
    if (const auto children = node.member("children")) {
        if (!children->isList()) {
            return Outcome<ObjectRef>::failure(mismatch(*children, "a list of objects").error());
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            if (auto child = readObject(children->element(i), &object); !child)
                return child;
        }
    }
    return made;
}

// An absent key leaves that part of the placement as createObject made it. The values are local,
// relative to the parent set before this call.
Outcome<void> TreeReader::readPlacement(const DataNode& node, SceneObject& object) {
    if (const auto position = node.member("position")) {
        Vec3 value;
        if (auto read = FieldTraits<Vec3>::read(*position, value, *this); !read)
            return read;
        object.setLocalPosition(value);
    }
    if (const auto rotation = node.member("rotation")) {
        Rotation value;
        if (auto read = FieldTraits<Rotation>::read(*rotation, value, *this); !read)
            return read;
        object.setLocalRotation(value);
    }
    if (const auto scale = node.member("scale")) {
        float uniform = 1.0f;
        Vec3 perAxis;
        // The node's kind picks the reader: 2 scales uniformly, [1, 2, 1] per axis. A value of the
        // right kind that its reader refuses, such as a number beyond float range, falls through
        // to the shared message.
        if (scale->isNumber() && FieldTraits<float>::read(*scale, uniform, *this)) {
            object.setLocalScale(uniform);
        } else if (scale->isList() && FieldTraits<Vec3>::read(*scale, perAxis, *this)) {
            object.setLocalScale(perAxis);
        } else {
            return mismatch(*scale, "a number (uniform scale) or [x, y, z]");
        }
    }
    return Outcome<void>::success();
}

Outcome<void> TreeReader::readComponent(const DataNode& node, SceneObject& object) {
    if (!node.isRecord())
        return mismatch(node, "a component record");
    for (const std::string& key : node.keys()) {
        if (std::find(kComponentKeys.begin(), kComponentKeys.end(), key) == kComponentKeys.end()) {
            return problem(*node.member(key),
                           "unknown key; a component has " + listOf(kComponentKeys));
        }
    }
    const auto typeName = node.member("type");
    if (!typeName)
        return problem(node, "a component needs a \"type\"");
    if (!typeName->isString())
        return mismatch(*typeName, "the name of a component type");
    const ComponentType* type = engine_.components().find(typeName->text());
    if (type == nullptr) {
        return problem(*typeName, "unknown component type \"" + typeName->text() + "\"");
    }
    // Reached only with a registered type, so an unknown name fails above, at its own node, before
    // anything is added to the object.
    ComponentRef made = object.addComponentByName(type->name());
    Component& component = made.get();
    if (const auto enabled = node.member("enabled")) {
        bool value = true;
        if (auto read = FieldTraits<bool>::read(*enabled, value, *this); !read)
            return read;
        component.setEnabled(value);
    }
    if (const auto fields = node.member("fields")) {
        if (!fields->isRecord())
            return mismatch(*fields, "a record of field values");
        // Names are checked now although the values wait, which lets readFields use the results of
        // findField and member without testing them.
        for (const std::string& key : fields->keys()) {
            if (type->findField(key) == nullptr) {
                std::string known;
                for (const FieldInfo& field : type->fields()) {
                    known += (known.empty() ? "" : ", ") + field.name;
                }
                return problem(
                    *fields->member(key),
                    "unknown field \"" + key + "\" of " + type->name() +
                        (known.empty() ? " (it has no fields)" : " (its fields: " + known + ")"));
            }
        }
        pendingFields_.push_back({&component, *fields});
    }
    return Outcome<void>::success();
}

// Must run after the last readObject call, since a field may name an object further down the file.
// Components take their turn in the order they were made, and fields without a key in the record
// are not touched.
Outcome<void> TreeReader::readFields() {
    for (const PendingFields& pending : pendingFields_) {
        const ComponentType& type = pending.component->type();
        for (const std::string& key : pending.fields.keys()) {
            const FieldInfo* field = type.findField(key);
            if (auto read = field->read(*pending.component, *pending.fields.member(key), *this);
                !read) {
                return read;
            }
        }
    }
    return Outcome<void>::success();
}

// Follows the path one name at a time through a set of candidates: first the roots, then the
// children of the last match. For "Player/Camera", exactly one root must be named "Player", and
// exactly one of its children "Camera".
Outcome<ObjectRef> TreeReader::findObject(const DataNode& pathNode) {
    const std::string& path = pathNode.text();
    std::vector<std::string> steps;
    // Empty pieces are kept, so "A//B" gives three steps, the middle one an empty name. There is
    // always at least one step, so the loop below either fails or sets `found`.
    for (std::size_t start = 0;;) {
        const auto slash = path.find('/', start);
        steps.push_back(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::vector<ObjectRef> candidates = roots_;
    ObjectRef found;
    std::string walked;
    for (const std::string& step : steps) {
        std::vector<ObjectRef> matches;
        for (const ObjectRef& candidate : candidates) {
            if (candidate->name() == step)
                matches.push_back(candidate);
        }
        const std::string where =
            walked.empty() ? "at the root of this file" : "under \"" + walked + "\"";
        if (matches.empty()) {
            return fail(pathNode,
                        "no object \"" + step + "\" " + where + " (for the path \"" + path + "\")");
        }
        // Ambiguity is judged at each step: two roots named "Player" fail "Player/Camera" even if
        // only one of them has a "Camera".
        if (matches.size() > 1) {
            return fail(pathNode, "the path \"" + path +
                                      "\" is ambiguous: " + std::to_string(matches.size()) +
                                      " objects named \"" + step + "\" " + where);
        }
        found = matches.front();
        walked += (walked.empty() ? "" : "/") + step;
        candidates = found->children();
    }
    return found;
}

}  // namespace

Outcome<void> readSceneDocument(const DataDocument& document, Scene& into, Engine& engine) {
    TreeReader reader(document, into, engine);
    auto objects = reader.rootMember("objects", true);
    if (!objects)
        return Outcome<void>::failure(objects.error());
    for (std::size_t i = 0; i < objects.value().size(); ++i) {
        if (auto made = reader.readObject(objects.value().element(i), nullptr); !made) {
            return Outcome<void>::failure(made.error());
        }
    }
    // Waits until the whole list is read, so a field in the first object can refer to the last.
    return reader.readFields();
}

// The document holds a single root object, so every path inside a template starts with that
// object's name.
Outcome<ObjectRef> readTemplateDocument(const DataDocument& document, Scene& into, Engine& engine) {
    TreeReader reader(document, into, engine);
    auto object = reader.rootMember("object", false);
    if (!object)
        return Outcome<ObjectRef>::failure(object.error());
    auto made = reader.readObject(object.value(), nullptr);
    if (!made)
        return made;
    // The root is handed out only after its fields are read, so one bad field fails the whole
    // template.
    if (auto fields = reader.readFields(); !fields)
        return Outcome<ObjectRef>::failure(fields.error());
    return made;
}

}  // namespace engine
