#pragma once

#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "platform/core/type_builder.h"

namespace level {

/// Puts a copy of a template under its own object when it starts, where the object stands and
/// turned as it is: the way a scene places the ready-made pieces of assets/templates (a lamp,
/// a door, a ladder, a coin). Moving the object later, by hand or by a room placement, moves
/// the piece with it.
class TemplateCopy : public engine::Component {
  public:
    engine::TemplateRef piece;  ///< the template copied

    /// Makes one more copy; an unassigned template is an error of the handler.
    void CopyPiece();

    void onStart() override { CopyPiece(); }

    static void describe(engine::TypeBuilder<TemplateCopy>& type) {
        type.field("piece", &TemplateCopy::piece).operation("CopyPiece", &TemplateCopy::CopyPiece);
    }
};

}  // namespace level
