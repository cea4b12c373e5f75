/*
 * Turns the engine's state into text that can be compared byte for byte, and writes it to a file.
 * The scene is walked with an explicit stack, one line per object, and the preferences follow;
 * floats from both go through the same exact hex form.
 */
#include "app/game/state_dump.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <variant>
#include <vector>

#include "platform/core/engine.h"
#include "platform/files/atomic_file_write.h"

namespace game_app {
namespace {

/// C's %a form: every bit of the float, readable back exactly.
std::string hexFloat(float value) {
    // These have no hex digits, so they must not get the "0x" prefix below. Every NaN gives the
    // same text, whatever its sign or payload.
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value > 0.0f ? "inf" : "-inf");
    char text[40];
    const bool negative = std::signbit(value);
    // to_chars writes no "0x" and would put the minus first, so the sign is taken off and added
    // back before the prefix: -4 gives "-0x1p+2". Using signbit keeps -0 apart from 0.
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, negative ? -value : value, std::chars_format::hex);
    assert(error == std::errc());
    return (negative ? "-0x" : "0x") + std::string(text, end);
}

std::string vectorText(engine::Vec3 v) {
    return hexFloat(v.x) + " " + hexFloat(v.y) + " " + hexFloat(v.z);
}

std::string objectLine(const engine::SceneObject& object) {
    const engine::Rotation r = object.rotation();
    return "object \"" + object.path() + "\" active " + (object.activeSelf() ? "1" : "0") +
           " position " + vectorText(object.position()) + " rotation " + hexFloat(r.x) + " " +
           hexFloat(r.y) + " " + hexFloat(r.z) + " " + hexFloat(r.w) + " scale " +
           vectorText(object.worldScale()) + "\n";
}

}  // namespace

std::string describeState(engine::Engine& engine) {
    std::string text = "scene \"" + engine.activeScene().name() + "\"\n";
    std::vector<engine::ObjectRef> pending = engine.activeScene().rootObjects();
    // The stack is popped from the back, so roots and children are pushed in reverse. Roots A and
    // B, with C and D under A, come out as A, C, D, B.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const engine::ObjectRef object = pending.back();
        pending.pop_back();
        text += objectLine(*object);
        const std::vector<engine::ObjectRef> children = object->children();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    for (const engine::PreferenceEntry& entry : engine.preferences().entries()) {
        const auto* whole = std::get_if<std::int32_t>(&entry.value);
        text += "preference " + std::string(whole ? "int" : "float") + " \"" + entry.key + "\" " +
                (whole ? std::to_string(*whole) : hexFloat(std::get<float>(entry.value))) + "\n";
    }
    return text;
}

engine::Outcome<void> writeStateDump(engine::Engine& engine, const std::filesystem::path& file) {
    // The write returns an error or nothing, so a true value here means failure, the reverse of an
    // Outcome.
    if (auto error = engine::writeFileAtomically(file, describeState(engine)))
        return engine::Outcome<void>::failure(*error);
    return engine::Outcome<void>::success();
}

}  // namespace game_app
