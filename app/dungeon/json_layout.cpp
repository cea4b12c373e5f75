#include "app/dungeon/json_layout.h"

#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

namespace dungeon_tool {

namespace {

/// Appends JSON with two-space indentation. Every key is one of ours, so no escaping is needed.
class JsonText {
  public:
    void key(std::string_view name) {
        separate();
        indent();
        text_ += '"';
        text_ += name;
        text_ += "\": ";
        afterKey_ = true;
    }

    void integer(std::int64_t value) { scalar(std::to_string(value)); }
    void unsignedNumber(std::uint64_t value) { scalar(std::to_string(value)); }
    /// Shortest text that reads back as the same float.
    void fraction(float value) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        scalar(std::string(buffer, result.ptr));
    }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    /// A value already written as JSON text, kept on one line.
    void inlineValue(const std::string& json) { scalar(json); }

    std::string finish() && {
        text_ += '\n';
        return std::move(text_);
    }

  private:
    void separate() {
        if (needsComma_) {
            text_ += ',';
        }
        if (depth_ > 0) {
            text_ += '\n';
        }
        needsComma_ = false;
        empty_ = false;
    }
    void indent() { text_.append(static_cast<std::size_t>(2 * depth_), ' '); }

    /// Values inside arrays start their own line; values after a key follow it.
    void beginValue() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        separate();
        indent();
    }
    void scalar(const std::string& value) {
        beginValue();
        text_ += value;
        needsComma_ = true;
    }
    void open(char bracket) {
        beginValue();
        text_ += bracket;
        ++depth_;
        empty_ = true;
        needsComma_ = false;
    }
    void close(char bracket) {
        --depth_;
        if (!empty_) {
            text_ += '\n';
            indent();
        }
        text_ += bracket;
        needsComma_ = true;
        empty_ = false;
    }

    std::string text_;
    int depth_ = 0;
    bool needsComma_ = false;
    bool afterKey_ = false;
    bool empty_ = false;  ///< the innermost open bracket has no member yet
};

/// {"x": 3, "y": 4}, with the second key named as given.
std::string pointText(std::int32_t x, std::string_view secondKey, std::int32_t second) {
    return "{\"x\": " + std::to_string(x) + ", \"" + std::string(secondKey) +
           "\": " + std::to_string(second) + "}";
}

void writeParameters(JsonText& json, const LayoutParameters& p) {
    const auto integer = [&json](std::string_view name, std::int32_t value) {
        json.key(name);
        json.integer(value);
    };
    const auto fraction = [&json](std::string_view name, float value) {
        json.key(name);
        json.fraction(value);
    };
    json.key("parameters");
    json.beginObject();
    integer("dungeonWidth", p.dungeonWidth);
    integer("dungeonLength", p.dungeonLength);
    integer("maxIterations", p.maxIterations);
    integer("roomWidthMin", p.roomWidthMin);
    integer("roomLengthMin", p.roomLengthMin);
    fraction("roomBottomCornerModifier", p.roomBottomCornerModifier);
    fraction("roomTopCornerMidifier", p.roomTopCornerMidifier);
    integer("roomOffset", p.roomOffset);
    integer("corridorWidth", p.corridorWidth);
    json.endObject();
}

void writeFloors(JsonText& json, std::string_view name, const std::vector<FloorRectangle>& floors) {
    json.key(name);
    json.beginArray();
    for (const FloorRectangle& floor : floors) {
        json.inlineValue("{\"bottomLeft\": " + pointText(floor.left, "y", floor.bottom) +
                         ", \"topRight\": " + pointText(floor.right, "y", floor.top) + "}");
    }
    json.endArray();
}

void writeSteps(JsonText& json, std::string_view name, const std::vector<level::GridPoint>& steps) {
    json.key(name);
    json.beginArray();
    for (const level::GridPoint step : steps) {
        json.inlineValue(pointText(step.x, "z", step.z));
    }
    json.endArray();
}

}  // namespace

std::string renderJson(const CollectedLayout& layout) {
    JsonText json;
    json.beginObject();
    writeParameters(json, layout.parameters);
    json.key("seed");
    json.unsignedNumber(layout.seed);
    writeFloors(json, "rooms", layout.rooms);
    writeFloors(json, "corridors", layout.corridors);
    if (layout.walls) {
        json.key("walls");
        json.beginObject();
        writeSteps(json, "horizontal", layout.walls->horizontalWalls);
        writeSteps(json, "vertical", layout.walls->verticalWalls);
        json.endObject();
        json.key("doorways");
        json.beginObject();
        writeSteps(json, "horizontal", layout.walls->horizontalDoorways);
        writeSteps(json, "vertical", layout.walls->verticalDoorways);
        json.endObject();
    }
    json.endObject();
    return std::move(json).finish();
}

}  // namespace dungeon_tool
