#pragma once

#include "platform/base/outcome.h"
#include "platform/core/object_ref.h"
#include "platform/serialization/data_document.h"

namespace engine {

class Engine;
class Scene;

/// Builds the objects of a scene file, {"objects": [...]}, into `into`, a scene that is not
/// running. On failure `into` may hold a part of the file and is to be dropped; the message
/// names the file, the place in it, what was expected and what was found. The format is
/// described in assets/README.md.
Outcome<void> readSceneDocument(const DataDocument& document, Scene& into, Engine& engine);

/// Builds the single object tree of a template file, {"object": {...}}, into `into`.
Outcome<ObjectRef> readTemplateDocument(const DataDocument& document, Scene& into, Engine& engine);

}  // namespace engine
