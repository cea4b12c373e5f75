#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace game {

/// The menus' Quit button: the program ends after this frame (Engine::requestQuit). Nothing
/// is lost: every stored value is on disk as soon as it is written.
///
/// Operation: "Quit".
class QuitGame : public engine::Component {
  public:
    void Quit();

    static void describe(engine::TypeBuilder<QuitGame>& type) {
        type.operation("Quit", &QuitGame::Quit);
    }
};

}  // namespace game
