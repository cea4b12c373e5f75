#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace game_app {

/// A diagnostic component for headless runs: logs "<message> <n>" every `intervalSeconds` of
/// game time, counting from 1, so a run shows that frames, time and sequences advance.
class Heartbeat : public engine::Component {
  public:
    float intervalSeconds = 1.0f;
    std::string message = "heartbeat";
    std::int32_t beats = 0;  ///< beats so far

    void onStart() override;
    static void describe(engine::TypeBuilder<Heartbeat>& type) {
        type.field("intervalSeconds", &Heartbeat::intervalSeconds)
            .field("message", &Heartbeat::message)
            .operation("Beat", &Heartbeat::Beat);
    }
    /// Logs the next beat.
    void Beat();

  private:
    engine::Sequence beatForever();
};

}  // namespace game_app
